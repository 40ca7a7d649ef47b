#include "history/sqlite_failure.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include <string>

namespace quorvane {
namespace {

using Cause = HistoryError::Cause;
using Kind = HistoryError::Kind;

Cause CauseOf(int primary_code) {
  switch (primary_code) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return Cause::kNotADatabase;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Cause::kBusy;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_IOERR:
      return Cause::kCannotOpen;
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_RANGE:
    case SQLITE_TOOBIG:
      return Cause::kRecordRefused;
    case SQLITE_FULL:
      return Cause::kDiskFull;
    case SQLITE_READONLY:
      return Cause::kReadOnly;
    default:
      return Cause::kSqliteFailed;
  }
}

Kind KindOf(Cause cause) {
  switch (cause) {
    case Cause::kCannotLookAt:
    case Cause::kNotAFile:
    case Cause::kCannotCreate:
    case Cause::kCannotOpen:
      return Kind::kUnreadable;
    case Cause::kForeignLink:
    case Cause::kForeignDatabase:
    case Cause::kForeignTables:
    case Cause::kDamaged:
    case Cause::kNotADatabase:
      return Kind::kNotHistory;
    case Cause::kNewerVersion:
      return Kind::kNewerSchema;
    case Cause::kBusy:
      return Kind::kBusy;
    case Cause::kRecordRefused:
    case Cause::kBrokenRule:
      return Kind::kBadRecord;
    case Cause::kUnknownRun:
      return Kind::kUnknownRun;
    case Cause::kCannotPutInPlace:
    case Cause::kNoWal:
    case Cause::kDiskFull:
    case Cause::kReadOnly:
    case Cause::kSqliteFailed:
      break;
  }
  return Kind::kWriteFailed;
}

}  // namespace

HistoryError HistoryProblem(Cause cause, const std::filesystem::path& path, std::string detail) {
  return {.kind = KindOf(cause), .cause = cause, .file = path, .detail = std::move(detail)};
}

HistoryError SqliteFailure(const SQLite::Exception& failure, const std::filesystem::path& path) {
  HistoryError error = HistoryProblem(CauseOf(failure.getErrorCode() & 0xff), path, failure.what());
  error.sqlite_code = failure.getExtendedErrorCode();
  return error;
}

}  // namespace quorvane
