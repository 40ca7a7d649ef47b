#include "gui/window_history.h"

#include "texts/history_problem_text.h"

namespace quorvane {

WindowHistory OpenWindowHistory(const std::filesystem::path& path) {
  // The window starts at once; a damaged page is found when it is met.
  auto store = HistoryStore::Open(path, PageCheck::kOnUse);
  if (!store) {
    return {nullptr, QString::fromStdString(HistoryProblemText(store.error()))};
  }
  return {std::move(store).value(), {}};
}

}  // namespace quorvane
