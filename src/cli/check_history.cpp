#include "cli/check_history.h"

#include <cstdio>
#include <string>

#include "cli/opened_history.h"
#include "cli/terminal_text.h"

namespace quorvane {

CheckHistory OpenCheckHistory() {
  CheckHistory history;
  std::optional<std::unique_ptr<HistoryStore>> store = OpenedHistory();
  if (!store) {
    return history;
  }
  history.store = std::move(*store);
  history.recorder =
      std::make_unique<HistoryRecorder>(*history.store, [](const std::string& message) {
        const std::string shown = ShownOn(stderr, "quorvane-cli: " + message + "\n");
        std::fwrite(shown.data(), 1, shown.size(), stderr);
      });
  return history;
}

}  // namespace quorvane
