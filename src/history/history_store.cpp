#include "history/history_store.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

#include "history/history_database.h"
#include "history/history_schema.h"
#include "history/sqlite_failure.h"
#include "history/verdict_record_rules.h"
#include "history/verdict_writer.h"

namespace quorvane {
namespace {

using Kind = HistoryError::Kind;

}  // namespace

HistoryResult<std::unique_ptr<HistoryStore>> HistoryStore::Open(const std::filesystem::path& path) {
  auto db = OpenHistoryDatabase(path, HistorySchemaSteps());
  if (!db) {
    return db.error();
  }
  return GuardSqlite(path, [&]() -> HistoryResult<std::unique_ptr<HistoryStore>> {
    return std::unique_ptr<HistoryStore>(new HistoryStore(path, std::move(db).value()));
  });
}

HistoryStore::HistoryStore(std::filesystem::path path, std::unique_ptr<SQLite::Database> db)
    : path_(std::move(path)), db_(std::move(db)), writer_(std::make_unique<VerdictWriter>(*db_)) {}

HistoryStore::~HistoryStore() = default;

HistoryResult<std::int64_t> HistoryStore::StartRun(std::string_view source,
                                                   std::chrono::sys_seconds started_at) {
  if (source.empty() || source.size() > kMaxHistoryTextBytes) {
    return FileError(Kind::kBadRecord, path_, "a run's source must be 1 byte to 64 KiB");
  }
  const std::lock_guard lock(mutex_);
  return GuardSqlite(path_, [&]() -> HistoryResult<std::int64_t> {
    return writer_->InsertRun(source, started_at);
  });
}

HistoryStatus HistoryStore::Record(std::int64_t run, const VerdictRecord& verdict) {
  return RecordAll(run, std::span(&verdict, 1));
}

HistoryStatus HistoryStore::RecordAll(std::int64_t run, std::span<const VerdictRecord> verdicts) {
  for (const VerdictRecord& verdict : verdicts) {
    if (std::string problem = VerdictRecordProblem(verdict); !problem.empty()) {
      return FileError(Kind::kBadRecord, path_, problem);
    }
  }
  const std::lock_guard lock(mutex_);
  return GuardSqlite(path_, [&]() -> HistoryStatus {
    SQLite::Transaction transaction(*db_, SQLite::TransactionBehavior::IMMEDIATE);
    if (!writer_->RunExists(run)) {
      return FileError(Kind::kUnknownRun, path_, "no run " + std::to_string(run));
    }
    for (const VerdictRecord& verdict : verdicts) {
      writer_->InsertVerdict(run, verdict);
    }
    transaction.commit();
    return std::monostate{};
  });
}

}  // namespace quorvane
