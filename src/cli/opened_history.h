#pragma once

#include <memory>
#include <optional>

#include "history/history_store.h"
#include "outcome/history_error.h"
#include "texts/history_problem_text.h"

namespace quorvane {

// The user's history ($XDG_DATA_HOME/quorvane/history.sqlite3) opened to read, or none after a
// message on standard error that says why it cannot be opened. A damaged one is opened all the
// same, never written; the caller says what its damage means for the command.
std::optional<std::unique_ptr<HistoryStore>> OpenedHistory();

// Says on standard error why the history could not be read, then what the command does without
// it; gives kExitFailed.
int HistoryFailed(const HistoryError& error, HistoryFallback then = HistoryFallback::kNone);

}  // namespace quorvane
