#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "app/memory_item_table.h"

namespace quorvane {

// The terminal's list: a MemoryItemTable that also tells a watcher of every status it is given,
// so that a query run's progress can be shown as the verdicts come in.
class WatchedItemTable final : public ItemTable {
 public:
  using StatusWatcher = std::function<void(std::string_view status)>;

  int RowCount() override { return rows_.RowCount(); }
  int AppendRow(std::string_view number) override { return rows_.AppendRow(number); }
  void SetCell(int row, int column, std::string_view text) override;
  std::string GetCell(int row, int column) override { return rows_.GetCell(row, column); }
  bool IsTicked(int row) override { return rows_.IsTicked(row); }
  void SetTicked(int row, bool ticked) override { rows_.SetTicked(row, ticked); }
  void ClearRows() override { rows_.ClearRows(); }
  int SelectedRow() override { return rows_.SelectedRow(); }
  void SetColumnWidth(int column, int width) override { rows_.SetColumnWidth(column, width); }

  // Called on the thread that sets the status, after it is set.
  void WatchStatus(StatusWatcher watcher);

 private:
  MemoryItemTable rows_;
  std::mutex watcher_lock_;
  StatusWatcher watcher_;
};

}  // namespace quorvane
