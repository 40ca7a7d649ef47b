#include "history/history_database.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "history/history_file_rules.h"
#include "history/history_schema.h"
#include "history/sqlite_failure.h"
#include "settings/private_files.h"

namespace quorvane {
namespace {

using Cause = HistoryError::Cause;

int PragmaNumber(SQLite::Database& db, const char* pragma) {
  return db.execAndGet(std::string("PRAGMA ") + pragma).getInt();
}

// Reading the header is what tells SQLite's own file from anything else: it throws for a file
// that is not a database. The three values come from one statement, so one snapshot: another
// program's migration is seen whole or not at all.
HistoryStatus CheckOurs(SQLite::Database& db, const std::filesystem::path& path,
                        std::size_t known_versions) {
  SQLite::Statement header(db,
                           "SELECT (SELECT application_id FROM pragma_application_id), "
                           "(SELECT user_version FROM pragma_user_version), "
                           "(SELECT count(*) FROM sqlite_schema)");
  header.executeStep();
  const int application = header.getColumn(0).getInt();
  const int version = header.getColumn(1).getInt();
  const int objects = header.getColumn(2).getInt();
  if (application != kHistoryApplicationId && (application != 0 || version != 0)) {
    return HistoryProblem(Cause::kForeignDatabase, path);
  }
  if (version < 0 || static_cast<std::size_t>(version) > known_versions) {
    HistoryError newer = HistoryProblem(Cause::kNewerVersion, path);
    newer.version = version;
    newer.known_versions = static_cast<int>(known_versions);
    return newer;
  }
  if (application == 0 && objects != 0) {
    return HistoryProblem(Cause::kForeignTables, path);
  }
  return std::monostate{};
}

// What SQLite's check of every page found wrong, when it found anything: the file's first
// complaint, named as damage.
std::optional<HistoryError> Damage(SQLite::Database& db, const std::filesystem::path& path) {
  const std::string found = db.execAndGet("PRAGMA quick_check(1)").getString();
  if (found == "ok") {
    return std::nullopt;
  }
  return HistoryProblem(Cause::kDamaged, path, found);
}

std::size_t Version(SQLite::Database& db) {
  return static_cast<std::size_t>(PragmaNumber(db, "user_version"));
}

HistoryStatus Migrate(SQLite::Database& db, const std::filesystem::path& path,
                      std::span<const std::string_view> steps) {
  if (Version(db) == steps.size()) {
    return std::monostate{};
  }
  // Another program may have migrated since the check: look again under the write lock, and
  // write nothing when it has.
  SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
  if (HistoryStatus ours = CheckOurs(db, path, steps.size()); !ours) {
    return ours;
  }
  const std::size_t version = Version(db);
  if (version == steps.size()) {
    return std::monostate{};
  }
  for (std::size_t step = version; step < steps.size(); ++step) {
    db.exec(std::string(steps[step]));
  }
  db.exec("PRAGMA application_id = " + std::to_string(kHistoryApplicationId));
  db.exec("PRAGMA user_version = " + std::to_string(steps.size()));
  transaction.commit();
  return std::monostate{};
}

// Opens `file`, which exists, and makes it ready for use; errors name the history's `path`.
HistoryResult<std::unique_ptr<SQLite::Database>> Connect(const std::filesystem::path& file,
                                                         const std::filesystem::path& path,
                                                         std::span<const std::string_view> steps,
                                                         PageCheck check) {
  // The store lets one call at a time reach its connection: SQLite's own mutex, taken on every call
  // (a tenth of the time of reading a long history), guards nothing more.
  auto db = std::make_unique<SQLite::Database>(file, SQLite::OPEN_READWRITE | SQLite::OPEN_NOMUTEX);
  db->setBusyTimeout(kHistoryBusyTimeoutMs);
  if (HistoryStatus ours = CheckOurs(*db, path, steps.size()); !ours) {
    return ours.error();
  }
  if (check == PageCheck::kEveryPage) {
    if (std::optional<HistoryError> damage = Damage(*db, path)) {
      return *damage;
    }
  }
  if (db->execAndGet("PRAGMA journal_mode = WAL").getString() != "wal") {
    return HistoryProblem(Cause::kNoWal, path);
  }
  // Every verdict reaches the disk when its transaction ends, so not even a power cut takes
  // back what a run has shown.
  db->exec("PRAGMA synchronous = FULL");
  db->exec("PRAGMA foreign_keys = ON");
  db->exec(kHistoryCachePragma);
  if (HistoryStatus migrated = Migrate(*db, path, steps); !migrated) {
    return migrated.error();
  }
  return db;
}

// A new history is made whole under a temporary name (mode 0600: SQLite would take the umask's)
// and renamed into place only if nothing is there yet, so no program ever opens a half-made one:
// two programs that start on an empty file at once race SQLite's switch to WAL mode. Of two
// making it at once, one wins and both use its file.
HistoryStatus CreateIfMissing(const std::filesystem::path& path,
                              std::span<const std::string_view> steps) {
  std::error_code error;
  if (std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
    return std::monostate{};
  }
  const std::filesystem::path temp = WritePrivateTempFile(path, {});
  if (temp.empty()) {
    return HistoryProblem(Cause::kCannotCreate, path);
  }
  HistoryStatus made = GuardSqlite(path, [&]() -> HistoryStatus {
    auto db = Connect(temp, path, steps, PageCheck::kOnUse);
    if (!db) {
      return db.error();
    }
    return std::monostate{};
  });
  const int moved = made ? MoveUnlessPresent(temp, path) : 0;
  if (made && moved == 0) {
    return made;
  }
  if (made && moved != EEXIST) {
    made = HistoryProblem(Cause::kCannotPutInPlace, path, std::strerror(moved));
  }
  std::filesystem::remove(temp, error);
  return made;
}

}  // namespace

HistoryResult<std::unique_ptr<SQLite::Database>> OpenHistoryDatabase(
    const std::filesystem::path& path, std::span<const std::string_view> steps, PageCheck check) {
  if (HistoryStatus allowed = HistoryFileProblem(path); !allowed) {
    return allowed.error();
  }
  if (HistoryStatus created = CreateIfMissing(path, steps); !created) {
    return created.error();
  }
  return GuardSqlite(path, [&] { return Connect(path, path, steps, check); });
}

}  // namespace quorvane

namespace quorvane {
namespace {

// `path` as an SQLite URI that opens it as a file nobody changes while it is read.
std::string ImmutableUri(const std::filesystem::path& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const char c : path.string()) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '%' || c == '?' || c == '#' || byte < 0x20 || byte >= 0x7F) {
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0xF];
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

// A read-only connection to the history. In a directory it cannot write, with no shared-memory
// file beside the history, SQLite cannot begin to read a WAL file; then no other program has it
// open either (it would have made that file), so it is read as a file nobody changes.
std::unique_ptr<SQLite::Database> ReadOnlyConnection(const std::filesystem::path& path) {
  auto db = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READONLY);
  db->setBusyTimeout(kHistoryBusyTimeoutMs);
  try {
    db->execAndGet("SELECT count(*) FROM sqlite_schema");
  } catch (const SQLite::Exception& failure) {
    const int code = failure.getExtendedErrorCode();
    if (code != SQLITE_READONLY_CANTINIT && code != SQLITE_READONLY_DIRECTORY) {
      throw;
    }
    db = std::make_unique<SQLite::Database>(ImmutableUri(path),
                                            SQLite::OPEN_READONLY | SQLite::OPEN_URI);
  }
  return db;
}

}  // namespace

HistoryResult<std::unique_ptr<SQLite::Database>> OpenHistoryDatabaseToRead(
    const std::filesystem::path& path, std::span<const std::string_view> steps,
    std::optional<HistoryError>& damage) {
  if (HistoryStatus allowed = HistoryFileProblem(path); !allowed) {
    return allowed.error();
  }
  if (!std::filesystem::exists(path)) {
    // Nothing to read yet: an empty history, made as any other.
    if (auto made = OpenHistoryDatabase(path, steps); !made) {
      return made.error();
    }
  }
  return GuardSqlite(path, [&]() -> HistoryResult<std::unique_ptr<SQLite::Database>> {
    auto db = ReadOnlyConnection(path);
    if (HistoryStatus ours = CheckOurs(*db, path, steps.size()); !ours) {
      return ours.error();
    }
    damage = Damage(*db, path);
    if (!damage && Version(*db) < steps.size()) {
      db.reset();
      if (auto migrated = OpenHistoryDatabase(path, steps); !migrated) {
        return migrated.error();
      }
      db = ReadOnlyConnection(path);
    }
    return db;
  });
}

}  // namespace quorvane
