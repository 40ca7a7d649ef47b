#include "history/history_database.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>
#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "app/file_descriptor.h"
#include "history/history_schema.h"
#include "history/sqlite_failure.h"

namespace quorvane {
namespace {

using Kind = HistoryError::Kind;

// SQLite would create a missing file with the umask's mode; the history is private, so it is
// created here first. An empty file is an empty database to SQLite.
HistoryStatus CreateIfMissing(const std::filesystem::path& path) {
  const FileDescriptor file(open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (!file.valid() && errno != EEXIST) {
    return FileError(Kind::kUnreadable, path,
                     std::string("cannot be created: ") + std::strerror(errno));
  }
  return std::monostate{};
}

int PragmaNumber(SQLite::Database& db, const char* pragma) {
  return db.execAndGet(std::string("PRAGMA ") + pragma).getInt();
}

// Reading the header is what tells SQLite's own file from anything else: it throws for a file
// that is not a database.
HistoryStatus CheckOurs(SQLite::Database& db, const std::filesystem::path& path,
                        std::size_t known_versions) {
  const int application = PragmaNumber(db, "application_id");
  const int version = PragmaNumber(db, "user_version");
  if (application != kHistoryApplicationId && (application != 0 || version != 0)) {
    return FileError(Kind::kNotHistory, path,
                     "is a database of another program; it was left as it is");
  }
  if (version < 0 || static_cast<std::size_t>(version) > known_versions) {
    return FileError(Kind::kNewerSchema, path,
                     "was written by a newer Quorvane (history version " + std::to_string(version) +
                         ", this one knows up to " + std::to_string(known_versions) +
                         "); it was left as it is");
  }
  if (application == 0 && db.execAndGet("SELECT count(*) FROM sqlite_schema").getInt() != 0) {
    return FileError(Kind::kNotHistory, path,
                     "holds tables of another program; it was left as it is");
  }
  return std::monostate{};
}

HistoryStatus Migrate(SQLite::Database& db, const std::filesystem::path& path,
                      std::span<const std::string_view> steps) {
  if (static_cast<std::size_t>(PragmaNumber(db, "user_version")) == steps.size()) {
    return std::monostate{};
  }
  // Another program may have migrated since the check: look again under the write lock.
  SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
  if (HistoryStatus ours = CheckOurs(db, path, steps.size()); !ours) {
    return ours;
  }
  for (auto step = static_cast<std::size_t>(PragmaNumber(db, "user_version")); step < steps.size();
       ++step) {
    db.exec(std::string(steps[step]));
  }
  db.exec("PRAGMA application_id = " + std::to_string(kHistoryApplicationId));
  db.exec("PRAGMA user_version = " + std::to_string(steps.size()));
  transaction.commit();
  return std::monostate{};
}

HistoryResult<std::unique_ptr<SQLite::Database>> Open(const std::filesystem::path& path,
                                                      std::span<const std::string_view> steps) {
  auto db = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE);
  db->setBusyTimeout(kHistoryBusyTimeoutMs);
  if (HistoryStatus ours = CheckOurs(*db, path, steps.size()); !ours) {
    return ours.error();
  }
  if (db->execAndGet("PRAGMA journal_mode = WAL").getString() != "wal") {
    return FileError(Kind::kWriteFailed, path, "cannot be used in WAL mode");
  }
  // Every verdict reaches the disk when its transaction ends, so not even a power cut takes
  // back what a run has shown.
  db->exec("PRAGMA synchronous = FULL");
  db->exec("PRAGMA foreign_keys = ON");
  if (HistoryStatus migrated = Migrate(*db, path, steps); !migrated) {
    return migrated.error();
  }
  return db;
}

}  // namespace

HistoryResult<std::unique_ptr<SQLite::Database>> OpenHistoryDatabase(
    const std::filesystem::path& path, std::span<const std::string_view> steps) {
  if (HistoryStatus created = CreateIfMissing(path); !created) {
    return created.error();
  }
  return GuardSqlite(path, [&] { return Open(path, steps); });
}

}  // namespace quorvane
