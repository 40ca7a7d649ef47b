// The workbook's own rules: numbers shown as their format shows them, escapes, and the files
// that are no workbook we read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <map>
#include <regex>

#include "item_rows.h"
#include "tableio/item_cells.h"
#include "tableio/table_format.h"
#include "tableio/xlsx_escapes.h"
#include "tableio/xlsx_number_format.h"
#include "tableio/xlsx_table.h"
#include "text/gbk_codec.h"

namespace quorvane {
namespace {

using test::Row;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using Parts = std::map<std::string, std::string>;

// The parts packed as a zip archive, as a spreadsheet saves a workbook.
std::string Zipped(const Parts& parts) {
  zip_source_t* packed = zip_source_buffer_create(nullptr, 0, 0, nullptr);
  zip_source_keep(packed);
  zip_t* archive = zip_open_from_source(packed, ZIP_TRUNCATE, nullptr);
  for (const auto& [name, text] : parts) {
    zip_file_add(archive, name.c_str(),
                 zip_source_buffer_create(text.data(), text.size(), 0, nullptr), 0);
  }
  zip_close(archive);
  std::string bytes;
  zip_source_open(packed);
  char piece[4096];
  for (zip_int64_t got; (got = zip_source_read(packed, piece, sizeof piece)) > 0;) {
    bytes.append(piece, static_cast<std::size_t>(got));
  }
  zip_source_close(packed);
  zip_source_free(packed);
  return bytes;
}

constexpr std::string_view kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view kRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

std::string Relationship(std::string_view id, std::string_view type, std::string_view target) {
  return "<Relationship Id=\"" + std::string(id) + "\" Type=\"" + std::string(kRelationship) +
         std::string(type) + "\" Target=\"" + std::string(target) + "\"/>";
}

// A workbook as spreadsheets other than ours write one: the sheet under another name and
// prefix, rich text with phonetic runs, inline strings, a number format, cells without their
// reference, a formula's text, a truth value, blanks kept only where the text says so.
Parts SpreadsheetsWorkbook() {
  const std::string ns = " xmlns=\"" + std::string(kMain) + "\"";
  return {
      {"_rels/.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
       "relationships\">" +
           Relationship("rId1", "officeDocument", "book/main.xml") + "</Relationships>"},
      {"book/_rels/main.xml.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
           Relationship("rId7", "worksheet", "sheets/first.xml") +
           Relationship("rId8", "sharedStrings", "/book/strings.xml") +
           Relationship("rId9", "styles", "styles.xml") + "</Relationships>"},
      {"book/main.xml",
       "<workbook" + ns + " xmlns:rel=\"" +
           std::string(kRelationship).substr(0, kRelationship.size() - 1) +
           "\"><sheets><sheet name=\"宝贝\" sheetId=\"3\" rel:id=\"rId7\"/>"
           "<sheet name=\"其他\" sheetId=\"4\" rel:id=\"rId8\"/></sheets></workbook>"},
      {"book/strings.xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sst" + ns +
           " count=\"7\" uniqueCount=\"7\">\n"
           "  "
           "<si><t>序号</t></si><si><t>宝贝标题</t></si><si><t>价格</t></si><si><t>链接</t></si>\n"
           "  <si><r><rPr><b/></rPr><t>夏季</t></r><r><t xml:space=\"preserve\"> 连衣裙 &amp; "
           "裙</t></r><rPh sb=\"0\" eb=\"1\"><t>xiaji</t></rPh></si>\n"
           "  <si><t>\n  </t></si>\n"
           "  <si><t xml:space=\"preserve\">  </t></si>\n"
           "</sst>"},
      {"book/styles.xml", "<styleSheet" + ns +
                              "><cellStyleXfs><xf numFmtId=\"10\"/></cellStyleXfs>"
                              "<cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"2\"/>"
                              "</cellXfs></styleSheet>"},
      {"book/sheets/first.xml",
       "<worksheet" + ns +
           "><sheetData>"
           "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
           "<c r=\"C1\" t=\"s\"><v>2</v></c><c r=\"D1\" t=\"s\"><v>3</v></c></row>"
           "<row r=\"2\"><c r=\"A2\"><v>1</v></c><c r=\"B2\" t=\"s\"><v>4</v></c>"
           "<c r=\"C2\" s=\"1\"><v>12.5</v></c><c r=\"D2\" t=\"inlineStr\"><is><t>"
           "http://x/?id=1&amp;a=b</t></is></c></row>"
           "<row><c><v>2</v></c><c t=\"str\"><f>A1</f><v>公式结果</v></c>"
           "<c t=\"b\"><v>1</v></c><c/></row>"
           "<row r=\"5\"/>"
           "<row r=\"6\"><c r=\"A6\"><v>3</v></c><c r=\"B6\" t=\"s\"><v>5</v></c></row>"
           "<row r=\"7\"><c r=\"B7\" t=\"s\"><v>6</v></c><c r=\"A7\" t=\"inlineStr\"><is>"
           "<r><t>4</t></r></is></c></row>"
           "</sheetData></worksheet>"},
  };
}

TEST(TableFromXlsx, ReadsTheFirstSheetAsSpreadsheetsWriteIt) {
  const TableRead read = ReadTable(Zipped(SpreadsheetsWorkbook()), TableFormat::kXlsx);

  EXPECT_THAT(read.error, IsEmpty());
  EXPECT_THAT(test::CellsOf(read.items, kItemColumnCount - 1),
              ElementsAreArray({Row("1", "夏季 连衣裙 & 裙", "12.50", "http://x/?id=1&a=b", ""),
                                Row("2", "公式结果", "TRUE", "", ""), Row("3", "", "", "", ""),
                                Row("4", "  ", "", "", "")}));
}

// What is wrong with a part is said at its line, and a DTD's entities are never expanded.
TEST(TableFromXlsx, RefusesASheetThatIsDamagedOrRefersToWhatIsNotThere) {
  const std::string sheet = "book/sheets/first.xml";
  const std::string rows = SpreadsheetsWorkbook().at(sheet);
  const struct {
    std::string name;
    std::string part;
    std::string text;
    std::string problem;
  } cases[] = {
      {"cut short", sheet, rows.substr(0, rows.size() / 2), "工作簿的部件 " + sheet + " 已损坏"},
      {"missing string", sheet, std::string(rows).replace(rows.find("<v>4</v>"), 8, "<v>70</v>"),
       "第2行引用了工作簿中没有的字符串"},
      {"error value", sheet, std::regex_replace(rows, std::regex("s=\"1\""), "t=\"e\""),
       "第2行在应有值的地方是错误值 12.5"},
      {"entities", sheet,
       "<!DOCTYPE worksheet [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>" +
           std::regex_replace(rows, std::regex("http://x/"), "&b;"),
       "工作簿的部件 " + sheet + " 已损坏"},
      {"no sheet", sheet, "", "工作簿的部件 " + sheet + " 已损坏"},
      {"no strings", "book/strings.xml", "<sst/>", "第1行引用了工作簿中没有的字符串"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Parts parts = SpreadsheetsWorkbook();
    parts[c.part] = c.text;
    const TableRead read = ReadTable(Zipped(parts), TableFormat::kXlsx);
    EXPECT_THAT(read.error, HasSubstr(c.problem));
    EXPECT_THAT(read.items, IsEmpty());
  }
}

TEST(ShownNumber, ShowsTheNumberAsItsFormatDoes) {
  const struct {
    std::string_view value;
    std::string_view format;
    std::string_view shown;
  } cases[] = {
      {"12.5", "0.00", "12.50"},
      {"12.5", "General", "12.5"},
      {"12", "General", "12"},
      {"0.30000000000000004", "General", "0.3"},
      {"1280", "#,##0.00", "1,280.00"},
      {"1234567", "#,##0", "1,234,567"},
      {"-3", "0.00", "-3.00"},
      {"0.125", "0.0%", "12.5%"},
      {"99", "\"¥\"0.00", "¥99.00"},
      {"99", "0.00;[Red]-0.00", "99.00"},
      {"5200000001", "0", "5200000001"},
      {"5200000001", "@", "5200000001"},
      // Dates and times of the 1900 system, 29 February 1900 counted as Excel counts it.
      {"46376.375", "yyyy-mm-dd hh:mm:ss", "2026-12-20 09:00:00"},
      {"46376", "yyyy/m/d", "2026/12/20"},
      {"61", "yyyy-mm-dd", "1900-03-01"},
      {"0.5", "h:mm", "12:00"},
      // Not a number after all: as it is.
      {"12,5", "0.00", "12,5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShownNumber(c.value, c.format), c.shown) << c.value << " as " << c.format;
  }
  EXPECT_EQ(BuiltInNumberFormat(2), "0.00");
  EXPECT_EQ(BuiltInNumberFormat(0), "General");
}

TEST(XlsxEscapes, ControlCharactersAndTextThatReadsLikeAnEscapeComeBack) {
  EXPECT_EQ(WithEscapesDecoded("a_x000D_b_x001B__x005F_x000D_"), "a\rb\x1b_x000D_");
  EXPECT_EQ(WithLiteralEscapesGuarded("_x000D_ and _x12_"), "_x005F_x000D_ and _x12_");
  std::vector<Item> items(1);
  items[0].title = Utf8ToGbk("价格_x0041_ 标题\r");
  const TableRead read =
      ReadTable(WriteTable(items, TableFormat::kXlsx).value(), TableFormat::kXlsx);
  ASSERT_THAT(read.error, IsEmpty());
  EXPECT_EQ(CellText(read.items.at(0), kColumnTitle), CellText(items[0], kColumnTitle));
}

TEST(TableFromXlsx, RefusesWhatIsNoWorkbookItCanReadSayingWhatToDo) {
  const std::string compound = std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + "rest";
  EXPECT_TRUE(IsCompoundFile(compound));
  EXPECT_EQ(TableFormatOf("list.xls", compound), TableFormat::kXlsx);
  const struct {
    std::string bytes;
    std::string problem;
  } cases[] = {
      {compound, "文件是 .xls 工作簿或已加密的工作簿：请在表格软件中另存为 .xlsx 或 .csv"},
      {"PK\x03\x04 cut short", "不是可读的 .xlsx 工作簿：请在表格软件中另存为"},
      {"", "不是可读的 .xlsx 工作簿"},
  };
  for (const auto& c : cases) {
    const TableRead read = ReadTable(c.bytes, TableFormat::kXlsx);
    EXPECT_THAT(read.error, HasSubstr(c.problem));
    EXPECT_THAT(read.items, IsEmpty());
  }
}

}  // namespace
}  // namespace quorvane
