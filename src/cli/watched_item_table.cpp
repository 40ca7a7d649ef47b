#include "cli/watched_item_table.h"

namespace quorvane {

void WatchedItemTable::SetCell(int row, int column, std::string_view text) {
  rows_.SetCell(row, column, text);
  if (column != kColumnStatus || row < 0 || row >= rows_.RowCount()) {
    return;
  }
  StatusWatcher watcher;
  {
    std::lock_guard guard(watcher_lock_);
    watcher = watcher_;
  }
  if (watcher) {
    watcher(text);
  }
}

void WatchedItemTable::WatchStatus(StatusWatcher watcher) {
  std::lock_guard guard(watcher_lock_);
  watcher_ = std::move(watcher);
}

}  // namespace quorvane
