#include "cli/check_history.h"

#include <cstdio>
#include <string>

#include "cli/terminal_text.h"
#include "history/default_history_path.h"
#include "texts/history_problem_text.h"

namespace quorvane {
namespace {

void Say(const std::string& message) {
  const std::string shown = ShownOn(stderr, "quorvane-cli: " + message + "\n");
  std::fwrite(shown.data(), 1, shown.size(), stderr);
}

// A history that is damaged, another program's or a newer one's is never opened to write, nor
// read for standings it may not hold whole.
bool MayBeRead(const HistoryError& error) {
  return error.kind != HistoryError::Kind::kNotHistory &&
         error.kind != HistoryError::Kind::kNewerSchema;
}

}  // namespace

bool CheckHistory::Failed() const {
  return open_failed || !recorder || recorder->AnyFailure();
}

CheckHistory OpenCheckHistory() {
  CheckHistory history;
  const std::filesystem::path path = DefaultHistoryPath();
  auto store = HistoryStore::Open(path);
  if (!store) {
    history.open_failed = true;
    if (MayBeRead(store.error())) {
      auto read_only = HistoryStore::OpenToRead(path);
      if (read_only && !read_only.value()->damage()) {
        Say(HistoryProblemText(store.error(), HistoryFallback::kReadOnly));
        history.store = std::move(read_only).value();
      }
    }
    if (!history.store) {
      Say(HistoryProblemText(store.error(), HistoryFallback::kCheckWithout));
      return history;
    }
  } else {
    history.store = std::move(store).value();
  }
  history.recorder = std::make_unique<HistoryRecorder>(
      *history.store, [](const HistoryError& error) { Say(HistoryRecordingText(error)); });
  return history;
}

}  // namespace quorvane
