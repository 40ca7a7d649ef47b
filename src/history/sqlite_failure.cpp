#include "history/sqlite_failure.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include <string>

namespace quorvane {
namespace {

struct Meaning {
  HistoryError::Kind kind;
  const char* problem;
};

Meaning MeaningOf(int primary_code) {
  using Kind = HistoryError::Kind;
  switch (primary_code) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return {Kind::kNotHistory, "not a history database, or a damaged one; it was left as it is"};
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return {Kind::kBusy, "another program kept the history busy for too long"};
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_IOERR:
      return {Kind::kUnreadable, "cannot be opened or read"};
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_RANGE:
    case SQLITE_TOOBIG:
      return {Kind::kBadRecord, "the history refused the record"};
    case SQLITE_FULL:
      return {Kind::kWriteFailed, "the disk is full"};
    case SQLITE_READONLY:
      return {Kind::kWriteFailed, "cannot be written (read-only)"};
    default:
      return {Kind::kWriteFailed, "the history failed"};
  }
}

}  // namespace

HistoryError FileError(HistoryError::Kind kind, const std::filesystem::path& path,
                       std::string_view problem) {
  std::string message = path.string();
  message += ": ";
  message += problem;
  return {kind, std::move(message)};
}

HistoryError SqliteFailure(const SQLite::Exception& failure, const std::filesystem::path& path) {
  const Meaning meaning = MeaningOf(failure.getErrorCode() & 0xff);
  return FileError(meaning.kind, path,
                   std::string(meaning.problem) + " (SQLite error " +
                       std::to_string(failure.getExtendedErrorCode()) + ": " + failure.what() +
                       ")");
}

}  // namespace quorvane
