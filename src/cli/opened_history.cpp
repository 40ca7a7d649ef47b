#include "cli/opened_history.h"

#include <cstdio>

#include "cli/exit_status.h"
#include "cli/terminal_text.h"
#include "history/default_history_path.h"

namespace quorvane {

std::optional<std::unique_ptr<HistoryStore>> OpenedHistory() {
  auto store = HistoryStore::OpenToRead(DefaultHistoryPath());
  if (!store) {
    HistoryFailed(store.error());
    return std::nullopt;
  }
  return std::move(store).value();
}

int HistoryFailed(const HistoryError& error, HistoryFallback then) {
  const std::string message =
      ShownOn(stderr, "quorvane-cli: " + HistoryProblemText(error, then) + "\n");
  std::fwrite(message.data(), 1, message.size(), stderr);
  return kExitFailed;
}

}  // namespace quorvane
