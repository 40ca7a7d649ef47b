#pragma once

#include <QString>
#include <filesystem>
#include <memory>

#include "history/history_store.h"

namespace quorvane {

// The history the window shows, opened once by the window's main: the store, or, when it could
// not be opened, why (the rest of the window works without it).
struct WindowHistory {
  std::unique_ptr<HistoryStore> store;
  QString problem;  // empty when the store is open
};

WindowHistory OpenWindowHistory(const std::filesystem::path& path);

}  // namespace quorvane
