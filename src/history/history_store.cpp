#include "history/history_store.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include "history/history_database.h"
#include "history/history_entry_rows.h"
#include "history/history_schema.h"
#include "history/sqlite_binding.h"
#include "history/sqlite_failure.h"
#include "history/verdict_record_rules.h"
#include "history/verdict_writer.h"

namespace quorvane {
namespace {

using Cause = HistoryError::Cause;
using Kind = HistoryError::Kind;

HistoryError UnknownRun(const std::filesystem::path& path, std::int64_t run) {
  HistoryError error = HistoryProblem(Cause::kUnknownRun, path);
  error.run = run;
  return error;
}

std::vector<HistoryEntry> AllEntries(SQLite::Statement& query) {
  std::vector<HistoryEntry> entries;
  while (query.executeStep()) {
    entries.push_back(EntryFrom(query));
  }
  return entries;
}

// A run's last standing of each item (its last normal or demoted verdict: MAX(id) over the run's
// index entries alone), each joined with the item's last standing of another run before it.
constexpr const char* kRunChanges = R"sql(
WITH latest AS (
  SELECT max(id) AS id FROM verdicts WHERE run_id = ?1 AND kind != 2 GROUP BY item_id)
SELECT i.number, l.title, before.kind, after.kind, before.run_id, before.checked_at,
       after.checked_at
FROM latest
JOIN verdicts AS after ON after.id = latest.id
JOIN verdicts AS before ON before.id = (
  SELECT p.id FROM verdicts AS p
  WHERE p.item_id = after.item_id AND p.id < after.id AND p.run_id != after.run_id
    AND p.kind != 2
  ORDER BY p.id DESC LIMIT 1)
JOIN items AS i ON i.id = after.item_id
JOIN listings AS l ON l.id = after.listing_id
WHERE before.kind != after.kind
ORDER BY after.id
)sql";

// A run whose checks due are not known (version 1) counts as complete.
constexpr const char* kRunTallies =
    "SELECT id, started_at, normal, demoted, failed, checks_due IS NULL OR "
    "(finished_at IS NOT NULL AND checks_finished >= checks_due) FROM runs "
    "WHERE source = ?1 AND started_at >= ?2 AND kind = 0 ORDER BY started_at, id";

// While it lives the store's connection keeps the small cache of a long read; the store's own
// comes back after it, whatever ended the read.
class ReadingCache {
 public:
  explicit ReadingCache(SQLite::Database& db) : db_(db) { db_.exec(kReadingCachePragma); }
  ~ReadingCache() { db_.tryExec(kHistoryCachePragma); }
  ReadingCache(const ReadingCache&) = delete;
  ReadingCache& operator=(const ReadingCache&) = delete;

 private:
  SQLite::Database& db_;
};

// Read along verdicts_by_time, whose entries run in id order within a second: no sort.
constexpr const char* kEveryVerdictSince = "WHERE v.checked_at >= ?1 ORDER BY v.checked_at, v.id";

// The verdicts of the items bound to ?2, ?3, …: each named item's first place in the list orders
// the verdicts of one second. Only placeholders are added, never the numbers themselves.
std::string AskedItemsQuery(std::size_t count) {
  std::string asked = "WITH named (number, place) AS (VALUES ";
  for (std::size_t i = 0; i < count; ++i) {
    asked += (i == 0 ? "(?" : ", (?") + std::to_string(i + 2) + ", " + std::to_string(i) + ")";
  }
  asked += "), asked AS (SELECT number, min(place) AS place FROM named GROUP BY number) ";
  return asked + EntryQuery(
                     "JOIN asked ON asked.number = i.number WHERE v.checked_at >= ?1 "
                     "ORDER BY v.checked_at, asked.place, v.id");
}

constexpr const char* kLatestRun =
    "SELECT id, source, started_at FROM runs WHERE kind = 0 "
    "ORDER BY started_at DESC, id DESC LIMIT 1";

}  // namespace

HistoryResult<std::unique_ptr<HistoryStore>> HistoryStore::Open(const std::filesystem::path& path,
                                                                PageCheck check) {
  auto db = OpenHistoryDatabase(path, HistorySchemaSteps(), check);
  if (!db) {
    return db.error();
  }
  return GuardSqlite(path, [&]() -> HistoryResult<std::unique_ptr<HistoryStore>> {
    return std::unique_ptr<HistoryStore>(
        new HistoryStore(path, std::move(db).value(), false, std::nullopt));
  });
}

HistoryResult<std::unique_ptr<HistoryStore>> HistoryStore::OpenToRead(
    const std::filesystem::path& path) {
  std::optional<HistoryError> damage;
  auto db = OpenHistoryDatabaseToRead(path, HistorySchemaSteps(), damage);
  if (!db) {
    return db.error();
  }
  return GuardSqlite(path, [&]() -> HistoryResult<std::unique_ptr<HistoryStore>> {
    return std::unique_ptr<HistoryStore>(
        new HistoryStore(path, std::move(db).value(), true, std::move(damage)));
  });
}

HistoryStore::HistoryStore(std::filesystem::path path, std::unique_ptr<SQLite::Database> db,
                           bool read_only, std::optional<HistoryError> damage)
    : path_(std::move(path)),
      read_only_(read_only),
      damage_(std::move(damage)),
      db_(std::move(db)),
      writer_(std::make_unique<VerdictWriter>(*db_)) {}

HistoryStore::~HistoryStore() = default;

template <typename Work>
auto HistoryStore::Guarded(Work&& work) -> decltype(work()) {
  auto result = GuardSqlite(path_, std::forward<Work>(work));
  if (!result && result.error().kind == Kind::kNotHistory && !damage_met_) {
    damage_met_ = HistoryProblem(Cause::kDamaged, path_);
  }
  return result;
}

std::optional<HistoryError> HistoryStore::DamageMet() {
  return damage_met_;
}

HistoryResult<std::int64_t> HistoryStore::StartRun(std::string_view source,
                                                   std::chrono::sys_seconds started_at,
                                                   RunKind kind, std::optional<int> checks_due) {
  if (source.empty() || source.size() > kMaxHistoryTextBytes) {
    return HistoryProblem(Cause::kBrokenRule, path_, "a run's source must be 1 byte to 64 KiB");
  }
  if (checks_due && *checks_due < 0) {
    return HistoryProblem(Cause::kBrokenRule, path_, "a run cannot be due fewer than 0 checks");
  }
  const std::lock_guard lock(mutex_);
  if (std::optional<HistoryError> damage = DamageMet()) {
    return *damage;
  }
  return Guarded([&]() -> HistoryResult<std::int64_t> {
    return writer_->InsertRun(source, started_at, kind, checks_due);
  });
}

HistoryStatus HistoryStore::FinishRun(std::int64_t run, int checks_started,
                                      std::chrono::sys_seconds finished_at) {
  if (checks_started < 0) {
    return HistoryProblem(Cause::kBrokenRule, path_,
                          "a run cannot have started fewer than 0 checks");
  }
  const std::lock_guard lock(mutex_);
  if (std::optional<HistoryError> damage = DamageMet()) {
    return *damage;
  }
  return Guarded([&]() -> HistoryStatus {
    if (!writer_->FinishRun(run, checks_started, finished_at)) {
      return UnknownRun(path_, run);
    }
    return std::monostate{};
  });
}

HistoryStatus HistoryStore::Record(std::int64_t run, const VerdictRecord& verdict) {
  return RecordAll(run, std::span(&verdict, 1));
}

HistoryStatus HistoryStore::RecordAll(std::int64_t run, std::span<const VerdictRecord> verdicts) {
  for (const VerdictRecord& verdict : verdicts) {
    if (std::string problem = VerdictRecordProblem(verdict); !problem.empty()) {
      return HistoryProblem(Cause::kBrokenRule, path_, std::move(problem));
    }
  }
  const std::lock_guard lock(mutex_);
  if (std::optional<HistoryError> damage = DamageMet()) {
    return *damage;
  }
  return Guarded([&]() -> HistoryStatus {
    SQLite::Transaction transaction(*db_, SQLite::TransactionBehavior::IMMEDIATE);
    if (!writer_->RunExists(run)) {
      return UnknownRun(path_, run);
    }
    for (const VerdictRecord& verdict : verdicts) {
      writer_->InsertVerdict(run, verdict);
    }
    transaction.commit();
    return std::monostate{};
  });
}

HistoryResult<std::vector<HistoryEntry>> HistoryStore::ItemHistory(std::string_view item,
                                                                   int limit) {
  if (limit < 1) {
    return HistoryProblem(Cause::kBrokenRule, path_,
                          "an item's history is asked for at least 1 verdict");
  }
  const std::lock_guard lock(mutex_);
  return Guarded([&]() -> HistoryResult<std::vector<HistoryEntry>> {
    SQLite::Statement query(*db_,
                            EntryQuery("WHERE v.item_id = (SELECT id FROM items WHERE number = ?1) "
                                       "ORDER BY v.id DESC LIMIT ?2"));
    query.bind(1, std::string(item));
    query.bind(2, limit);
    return AllEntries(query);
  });
}

HistoryResult<std::vector<StandingChange>> HistoryStore::RunChanges(std::int64_t run) {
  const std::lock_guard lock(mutex_);
  return Guarded([&]() -> HistoryResult<std::vector<StandingChange>> {
    SQLite::Statement query(*db_, kRunChanges);
    query.bind(1, run);
    std::vector<StandingChange> changes;
    while (query.executeStep()) {
      StandingChange change;
      change.item = query.getColumn(0).getString();
      change.title = query.getColumn(1).getString();
      change.before = VerdictKindFromCode(query.getColumn(2).getInt());
      change.after = VerdictKindFromCode(query.getColumn(3).getInt());
      change.before_run = query.getColumn(4).getInt64();
      change.before_checked_at = TimeColumn(query.getColumn(5));
      change.after_checked_at = TimeColumn(query.getColumn(6));
      changes.push_back(std::move(change));
    }
    return changes;
  });
}

HistoryResult<std::map<std::string, HistoryEntry>> HistoryStore::LatestVerdicts(
    std::span<const std::string> items, std::optional<std::int64_t> leaving_out) {
  const std::lock_guard lock(mutex_);
  return Guarded([&]() -> HistoryResult<std::map<std::string, HistoryEntry>> {
    // One snapshot for all items, however many writers are at work meanwhile.
    SQLite::Transaction snapshot(*db_, SQLite::TransactionBehavior::DEFERRED);
    SQLite::Statement query(
        *db_, EntryQuery("WHERE v.id = (SELECT p.id FROM verdicts AS p WHERE p.item_id = "
                         "(SELECT id FROM items WHERE number = ?1) AND p.run_id IS NOT ?2 "
                         "ORDER BY p.id DESC LIMIT 1)"));
    std::map<std::string, HistoryEntry> latest;
    for (const std::string& item : items) {
      Rewind(query);
      query.bind(1, item);
      if (leaving_out) {
        query.bind(2, *leaving_out);
      }
      if (query.executeStep()) {
        latest.emplace(item, EntryFrom(query));
      }
    }
    snapshot.commit();
    return latest;
  });
}

HistoryResult<std::vector<RunTally>> HistoryStore::RunTallies(std::string_view source,
                                                              std::chrono::sys_seconds since) {
  const std::lock_guard lock(mutex_);
  return Guarded([&]() -> HistoryResult<std::vector<RunTally>> {
    SQLite::Statement query(*db_, kRunTallies);
    BindBytes(query, 1, source);
    query.bind(2, UnixSeconds(since));
    std::vector<RunTally> tallies;
    while (query.executeStep()) {
      tallies.push_back({query.getColumn(0).getInt64(), TimeColumn(query.getColumn(1)),
                         query.getColumn(2).getInt64(), query.getColumn(3).getInt64(),
                         query.getColumn(4).getInt64(), query.getColumn(5).getInt() != 0});
    }
    return tallies;
  });
}

HistoryResult<std::optional<HistoryRun>> HistoryStore::LatestRun() {
  const std::lock_guard lock(mutex_);
  return Guarded([&]() -> HistoryResult<std::optional<HistoryRun>> {
    SQLite::Statement query(*db_, kLatestRun);
    if (!query.executeStep()) {
      return std::optional<HistoryRun>();
    }
    return std::optional<HistoryRun>(HistoryRun{query.getColumn(0).getInt64(),
                                                query.getColumn(1).getString(),
                                                TimeColumn(query.getColumn(2))});
  });
}

HistoryResult<std::vector<HistoryEntry>> HistoryStore::RunVerdicts(std::int64_t run) {
  const std::lock_guard lock(mutex_);
  return Guarded([&]() -> HistoryResult<std::vector<HistoryEntry>> {
    SQLite::Statement query(*db_, EntryQuery("WHERE v.run_id = ?1 ORDER BY v.id"));
    query.bind(1, run);
    return AllEntries(query);
  });
}

HistoryResult<std::vector<HistoryEntry>> HistoryStore::VerdictsSince(
    std::chrono::sys_seconds since) {
  std::vector<HistoryEntry> entries;
  HistoryStatus read = EachVerdictSince({}, since, [&entries](const HistoryEntry& entry) {
    entries.push_back(entry);
    return true;
  });
  if (!read) {
    return read.error();
  }
  return entries;
}

HistoryStatus HistoryStore::EachVerdictSince(std::span<const std::string> items,
                                             std::chrono::sys_seconds since,
                                             const HistoryEntrySink& each) {
  const std::lock_guard lock(mutex_);
  return Guarded([&]() -> HistoryStatus {
    const ReadingCache reading(*db_);
    SQLite::Statement query(
        *db_, items.empty() ? EntryQuery(kEveryVerdictSince) : AskedItemsQuery(items.size()));
    query.bind(1, UnixSeconds(since));
    for (std::size_t i = 0; i < items.size(); ++i) {
      query.bind(static_cast<int>(i) + 2, items[i]);
    }
    HistoryEntry entry;
    while (query.executeStep()) {
      ReadEntry(query, entry);
      if (!each(entry)) {
        break;
      }
    }
    return std::monostate{};
  });
}

}  // namespace quorvane
