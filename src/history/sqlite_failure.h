#pragma once

#include <SQLiteCpp/Exception.h>

#include <filesystem>
#include <string>

#include "outcome/history_error.h"

namespace quorvane {

// What an SQLite failure on the history file at `path` means to the caller.
HistoryError SqliteFailure(const SQLite::Exception& failure, const std::filesystem::path& path);

// The error `cause` about the file at `path`, of the kind that cause is, with `detail` after it.
HistoryError HistoryProblem(HistoryError::Cause cause, const std::filesystem::path& path,
                            std::string detail = {});

// Runs `work`, which gives a HistoryResult, and gives back an SQLite failure inside it as the
// error it means: SQLite's exceptions end here.
template <typename Work>
auto GuardSqlite(const std::filesystem::path& path, Work&& work) -> decltype(work()) {
  try {
    return work();
  } catch (const SQLite::Exception& failure) {
    return SqliteFailure(failure, path);
  }
}

}  // namespace quorvane
