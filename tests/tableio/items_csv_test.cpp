#include "tableio/items_csv.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tableio/item_cells.h"
#include "text/gbk_codec.h"

namespace quorvane {
namespace {

constexpr std::string_view kHeaderRecord =
    "序号,宝贝标题,价格,链接,状态,排名,上次状态,上次查询\r\n";

std::string Csv(std::string_view records) {
  return std::string(kUtf8ByteOrderMark) + std::string(kHeaderRecord) + std::string(records);
}

TEST(ItemsCsv, AnEmptyListGivesTheHeaderAlone) {
  EXPECT_EQ(ItemsCsv({}), Csv(""));
}

TEST(ItemsCsv, QuotesExactlyTheFieldsThatNeedItAndTurnsGbkIntoUtf8) {
  struct Case {
    const char* cell;  // UTF-8, stored as GBK
    const char* field;
  };
  const Case cases[] = {
      {"", ""},
      {"夏季 女装　连衣裙", "夏季 女装　连衣裙"},
      {"12.50", "12.50"},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\rhere", "\"cr\rhere\""},
      {"\r\n", "\"'\r\n\""},
      {" spaced ", " spaced "},
      // What a spreadsheet would run as a formula is written after a "'".
      {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
      {"+1", "'+1"},
      {"-2+3", "'-2+3"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\t=1", "'\t=1"},
      {"\r=1", "\"'\r=1\""},
      {"=a,b", "\"'=a,b\""},
      // "'"s before such a character get one more, so that reading can take one off any cell.
      {"'=1", "''=1"},
      {"''-1", "'''-1"},
      {"'quoted'", "'quoted'"},
      {"a=b", "a=b"},
      {"12-3", "12-3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    const Item item = MakeItem("1", Utf8ToGbk(c.cell), {}, {});
    EXPECT_EQ(ItemsCsv({item}), Csv(std::string("1,") + c.field + ",,,,,,\r\n"));
  }
}

TEST(ItemsCsv, WritesEveryRowInOrderWithAllFiveColumns) {
  std::vector<Item> items;
  const std::array<std::array<const char*, kItemColumnCount>, 3> rows = {{
      {"1", "纯棉T恤, 男款", "59.00", "http://item.shop.test/item.htm?id=5200000001", "状态正常"},
      {"2", "羽绒服", "398.00", "http://item.shop.test/item.htm?id=5200000002", "已降权或屏蔽"},
      {"3", "", "", "", ""},
  }};
  for (const auto& cells : rows) {
    items.push_back(ItemOfCells({cells[0], cells[1], cells[2], cells[3], cells[4]}).value());
  }
  items[1].ticked = true;
  EXPECT_EQ(
      ItemsCsv(items),
      Csv("1,\"纯棉T恤, 男款\",59.00,http://item.shop.test/item.htm?id=5200000001,状态正常,,,\r\n"
          "2,羽绒服,398.00,http://item.shop.test/item.htm?id=5200000002,已降权或屏蔽,,,\r\n"
          "3,,,,,,,\r\n"));
}

}  // namespace
}  // namespace quorvane
