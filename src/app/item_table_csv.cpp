#include "app/item_table_csv.h"

#include <array>

#include "net/gbk_codec.h"

namespace quorvane {
namespace {

constexpr std::array<std::string_view, kItemColumnCount> kHeaders = {"序号", "宝贝标题", "价格",
                                                                     "链接", "状态"};

void AppendField(std::string& csv, std::string_view utf8) {
  if (utf8.find_first_of("\",\r\n") == std::string_view::npos) {
    csv.append(utf8);
    return;
  }
  csv.push_back('"');
  for (const char c : utf8) {
    if (c == '"') {
      csv.push_back('"');
    }
    csv.push_back(c);
  }
  csv.push_back('"');
}

template <typename Field>
void AppendRecord(std::string& csv, Field field) {
  for (int column = 0; column < kItemColumnCount; ++column) {
    if (column > 0) {
      csv.push_back(',');
    }
    AppendField(csv, field(column));
  }
  csv.append("\r\n");
}

}  // namespace

std::string ItemTableCsv(ItemTable& table) {
  std::string csv(kUtf8ByteOrderMark);
  AppendRecord(csv, [](int column) { return kHeaders[static_cast<std::size_t>(column)]; });
  const int rows = table.RowCount();
  for (int row = 0; row < rows; ++row) {
    AppendRecord(csv, [&](int column) { return GbkToUtf8(table.GetCell(row, column)); });
  }
  return csv;
}

}  // namespace quorvane
