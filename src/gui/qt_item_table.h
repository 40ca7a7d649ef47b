#pragma once

#include <QPointer>

#include "app/item_table.h"
#include "gui/main_window.h"
#include "gui/ui_thread_runner.h"

namespace quorvane {

// The ItemTable of the core over the window's list: every call runs on the UI thread while the
// caller waits. Once the window is gone the table reads as empty and ignores writes.
class QtItemTable final : public ItemTable {
 public:
  QtItemTable(UiThreadRunner& ui, MainWindow& window);

  int RowCount() override;
  int AppendRow(std::string_view number) override;
  void SetCell(int row, int column, std::string_view text) override;
  std::string GetCell(int row, int column) override;
  bool IsTicked(int row) override;
  void SetTicked(int row, bool ticked) override;
  void ClearRows() override;
  int SelectedRow() override;

 private:
  UiThreadRunner& ui_;
  // Read on the UI thread only, where the window is destroyed if ever.
  QPointer<MainWindow> window_;
};

}  // namespace quorvane
