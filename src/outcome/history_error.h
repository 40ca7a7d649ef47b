#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace quorvane {

// Why the history could not do what was asked: what was found, the file, and the numbers that
// go with it. `kind` is what a caller decides on; the seller's words are made from `cause` where
// the error is shown.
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
  enum class Cause {
    kCannotLookAt,      // the system could not say what is at the path (detail: its error)
    kNotAFile,          // a directory, a device or a pipe
    kForeignLink,       // a link to something that is not a history of ours
    kCannotCreate,      // its directory is missing or cannot be written
    kCannotPutInPlace,  // made whole, but not renamed into place (detail: the system's error)
    kForeignDatabase,   // a database of another program
    kForeignTables,     // an empty-headed database holding another program's tables
    kDamaged,           // SQLite's check found damage (detail: its first complaint, if any)
    kNewerVersion,      // `version` is above `known_versions`
    kNoWal,             // SQLite would not switch it to WAL mode
    kNotADatabase,      // SQLite: not a database, or a damaged one
    kBusy,              // SQLite: another program kept it busy past the time-out
    kCannotOpen,        // SQLite: cannot be opened or read
    kRecordRefused,     // SQLite refused a record
    kDiskFull,          // SQLite: the disk is full
    kReadOnly,          // SQLite: the file cannot be written
    kSqliteFailed,      // any other SQLite failure
    kBrokenRule,        // a record or question that breaks the history's rules (detail: which)
    kUnknownRun,        // no run has the id `run`
  };
  Kind kind = Kind::kWriteFailed;
  Cause cause = Cause::kSqliteFailed;
  std::filesystem::path file;
  // Technical words after the seller's: the system's or SQLite's own text, what SQLite's check
  // found, the rule broken. English; may be empty.
  std::string detail;
  int sqlite_code = 0;     // SQLite's extended error code, when SQLite failed; else 0
  int version = 0;         // kNewerVersion: the file's history version
  int known_versions = 0;  // kNewerVersion: the latest one this program knows
  std::int64_t run = 0;    // kUnknownRun

  bool operator==(const HistoryError&) const = default;
};

}  // namespace quorvane
