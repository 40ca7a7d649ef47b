#include "tableio/table_records.h"

#include "tableio/formula_guard.h"
#include "tableio/item_cells.h"

namespace quorvane {
namespace {

std::string HeaderList() {
  std::string list;
  for (const std::string_view header : kItemColumnHeaders) {
    list += list.empty() ? "" : ", ";
    list += header;
  }
  return list;
}

bool IsHeaderRow(const std::vector<std::string>& fields) {
  if (fields.size() != kItemColumnHeaders.size()) {
    return false;
  }
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i] != kItemColumnHeaders[i]) {
      return false;
    }
  }
  return true;
}

}  // namespace

TableRead RowsFromRecords(const std::vector<TableRecord>& records) {
  TableRead read;
  if (records.empty() || !IsHeaderRow(records.front().fields)) {
    read.error = "the first line must hold the headers " + HeaderList();
    return read;
  }
  for (std::size_t i = 1; i < records.size(); ++i) {
    const TableRecord& record = records[i];
    if (record.fields.size() != kItemColumnCount) {
      read.items.clear();
      read.error = "line " + std::to_string(record.line) + " has " +
                   std::to_string(record.fields.size()) + " cells, not " +
                   std::to_string(kItemColumnCount);
      return read;
    }
    ItemCells cells;
    for (int column = 0; column < kItemColumnCount; ++column) {
      cells[column] = UnguardedCell(record.fields[column]);
    }
    Result<Item, std::string> item = ItemOfCells(cells);
    if (!item) {
      read.items.clear();
      read.error = "line " + std::to_string(record.line) + ": " + item.error();
      return read;
    }
    read.items.push_back(std::move(item).value());
  }
  return read;
}

}  // namespace quorvane
