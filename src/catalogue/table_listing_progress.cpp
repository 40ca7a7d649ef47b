#include "catalogue/table_listing_progress.h"

#include "app/status_line.h"

namespace quorvane {

void TableListingProgress::Status(std::string_view message) {
  StatusLine(window_, message);
}

void TableListingProgress::Clear() {
  table_.ClearRows();
}

int TableListingProgress::Add(std::vector<Item> items) {
  for (const Item& item : items) {
    const int row = table_.AppendRow(item.number);
    table_.SetCell(row, kColumnTitle, item.title);
    table_.SetCell(row, kColumnPrice, item.price);
    table_.SetCell(row, kColumnLink, item.link);
  }
  return table_.RowCount();
}

}  // namespace quorvane
