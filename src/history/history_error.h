#pragma once

#include <string>

namespace quorvane {

// Why the history could not do what was asked. `message` names the file and the cause in words a
// person can act on.
struct HistoryError {
  enum class Kind {
    kUnreadable,   // the file cannot be opened or read (rights, a directory in its place, I/O)
    kNotHistory,   // not a history database, or a damaged one: left exactly as it is
    kNewerSchema,  // written by a newer program: left exactly as it is
    kBusy,         // another program held the file longer than the busy time-out
    kBadRecord,    // a verdict or query that breaks the history's rules; nothing was written
    kUnknownRun,   // no run has that id
    kWriteFailed,  // the disk is full, the file read-only, or another write error
  };
  Kind kind = Kind::kWriteFailed;
  std::string message;
};

}  // namespace quorvane
