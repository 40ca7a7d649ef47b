#include "tableio/items_csv.h"

#include "tableio/formula_guard.h"
#include "tableio/item_cells.h"

namespace quorvane {
namespace {

// After the guard when it needs one; quoted, with its quotes doubled, when it holds a comma, a
// quote, CR or LF.
std::string CsvField(std::string_view utf8) {
  const std::string cell = GuardedCell(utf8);
  if (cell.find_first_of(",\"\r\n") == std::string::npos) {
    return cell;
  }
  std::string quoted = "\"";
  for (const char c : cell) {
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

std::string ItemsCsv(const std::vector<Item>& items) {
  std::string csv(kUtf8ByteOrderMark);
  AppendRecord(csv, [](int column) { return std::string(kItemColumnHeaders[column]); });
  for (const Item& item : items) {
    AppendRecord(csv, [&](int column) { return CellText(item, column); });
  }
  return csv;
}

}  // namespace quorvane
