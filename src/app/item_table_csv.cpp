#include "app/item_table_csv.h"

#include "net/gbk_codec.h"

namespace quorvane {
namespace {

// Quoted, with its quotes doubled, when it holds a comma, a quote, CR or LF.
std::string CsvField(std::string_view utf8) {
  if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) {
    return std::string(utf8);
  }
  std::string quoted = "\"";
  for (const char c : utf8) {
    if (c == '"') {
      quoted += '"';
    }
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

template <typename Cell>
void AppendRecord(std::string& csv, Cell cell) {
  for (int column = 0; column < kItemColumnCount; ++column) {
    if (column > 0) {
      csv += ',';
    }
    csv += CsvField(cell(column));
  }
  csv += "\r\n";
}

}  // namespace

std::string ItemTableCsv(ItemTable& table) {
  std::string csv(kUtf8ByteOrderMark);
  AppendRecord(csv, [](int column) { return std::string(kItemColumnHeaders[column]); });
  const int rows = table.RowCount();
  for (int row = 0; row < rows; ++row) {
    AppendRecord(csv, [&](int column) { return GbkToUtf8(table.GetCell(row, column)); });
  }
  return csv;
}

}  // namespace quorvane
