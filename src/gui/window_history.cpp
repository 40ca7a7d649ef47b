#include "gui/window_history.h"

namespace quorvane {

WindowHistory OpenWindowHistory(const std::filesystem::path& path) {
  auto store = HistoryStore::Open(path);
  if (!store) {
    return {nullptr, QString::fromStdString(store.error().message)};
  }
  return {std::move(store).value(), {}};
}

}  // namespace quorvane
