#include "tableio/items_csv.h"

#include "tableio/item_cells.h"
#include "tableio/table_cells.h"

namespace quorvane {
namespace {

template <typename Cell>
void AppendRecord(std::string& csv, Cell cell) {
  for (int column = 0; column < kTableColumnCount; ++column) {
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
