#include "gui/qt_item_table.h"

#include <QTableView>

#include "gui/item_table_model.h"

namespace quorvane {

QtItemTable::QtItemTable(UiThreadRunner& ui, MainWindow& window) : ui_(ui), window_(&window) {}

int QtItemTable::RowCount() {
  return ui_.Get([&] { return window_ ? window_->Model().RowCount() : 0; });
}

int QtItemTable::AppendRow(std::string_view number) {
  return ui_.Get([&] { return window_ ? window_->Model().AppendRow(number) : -1; });
}

void QtItemTable::SetCell(int row, int column, std::string_view text) {
  ui_.Run([&] {
    if (window_) {
      window_->Model().SetCell(row, column, text);
    }
  });
}

std::string QtItemTable::GetCell(int row, int column) {
  return ui_.Get([&] { return window_ ? window_->Model().GetCell(row, column) : std::string(); });
}

bool QtItemTable::IsTicked(int row) {
  return ui_.Get([&] { return window_ && window_->Model().IsTicked(row); });
}

void QtItemTable::SetTicked(int row, bool ticked) {
  ui_.Run([&] {
    if (window_) {
      window_->Model().SetTicked(row, ticked);
    }
  });
}

void QtItemTable::ClearRows() {
  ui_.Run([&] {
    if (window_) {
      window_->Model().ClearRows();
    }
  });
}

int QtItemTable::SelectedRow() {
  return ui_.Get([&] { return window_ ? window_->SelectedRow() : -1; });
}

}  // namespace quorvane
