#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "history/history_database.h"
#include "history/history_entry.h"
#include "history/history_result.h"
#include "history/history_run.h"
#include "history/run_tally.h"
#include "history/standing_change.h"
#include "history/verdict_record.h"
#include "outcome/history_error.h"

namespace SQLite {
class Database;
}

namespace quorvane {

class VerdictWriter;

// Takes one verdict read from the history; false stops the reading (its output failed, say).
using HistoryEntrySink = std::function<bool(const HistoryEntry&)>;

// The verdicts of every query run, kept in an SQLite file that several programs may write at
// once (the window and a scheduled terminal job): each write is its own short transaction that
// waits out the others' for up to the busy time-out. One store may be shared by threads; its
// calls take turns. Nothing here throws: every failure comes back as a HistoryError.
//
// Order: verdicts are ordered as they were recorded, which is the order they became known; the
// clock's own corrections do not reorder them.
class HistoryStore {
 public:
  // Opens or creates the history at `path` (see OpenHistoryDatabase). Once any call meets a
  // damaged page, every later write is refused untouched, whichever `check` it was opened with.
  static HistoryResult<std::unique_ptr<HistoryStore>> Open(const std::filesystem::path& path,
                                                           PageCheck check = PageCheck::kEveryPage);
  // Opens the history at `path` for reading only (see OpenHistoryDatabaseToRead): every write
  // is refused, and a damaged file is opened so that what can be read of it is read.
  static HistoryResult<std::unique_ptr<HistoryStore>> OpenToRead(const std::filesystem::path& path);
  ~HistoryStore();
  HistoryStore(const HistoryStore&) = delete;
  HistoryStore& operator=(const HistoryStore&) = delete;

  // What SQLite's check found wrong with a history opened to read; none when it is whole.
  const std::optional<HistoryError>& damage() const { return damage_; }
  // Whether the history was opened to read only (OpenToRead): then every write is refused.
  bool read_only() const { return read_only_; }

  // Begins a run over the items of `source` (a shop address or seller account, GBK) and gives
  // its id. `checks_due` is how many checks the run sets out to make; a run that does not say
  // counts as complete.
  HistoryResult<std::int64_t> StartRun(std::string_view source, std::chrono::sys_seconds started_at,
                                       RunKind kind = RunKind::kQueryRun,
                                       std::optional<int> checks_due = std::nullopt);
  // Ends `run`: it started `checks_started` checks, and those recorded for it are the ones it
  // finished. A run with checks due that never ends, or finishes fewer, is not complete.
  HistoryStatus FinishRun(std::int64_t run, int checks_started,
                          std::chrono::sys_seconds finished_at);

  // Records one verdict of `run`, durably, before it returns.
  HistoryStatus Record(std::int64_t run, const VerdictRecord& verdict);
  // Records `verdicts` of `run` in one transaction: all of them, or none when one is refused.
  HistoryStatus RecordAll(std::int64_t run, std::span<const VerdictRecord> verdicts);

  // The item's verdicts, newest first, at most `limit` of them.
  HistoryResult<std::vector<HistoryEntry>> ItemHistory(std::string_view item, int limit);

  // The items whose standing `run` changed, in the order the run found them. An item's standing
  // after the run is its last normal or demoted verdict in the run; its standing before is its
  // last normal or demoted verdict of another run recorded before that. Failed checks are passed
  // over on both sides: a failure says nothing about the standing. An item with no standing
  // before, or none in the run, has no change.
  HistoryResult<std::vector<StandingChange>> RunChanges(std::int64_t run);

  // The last verdict of each of `items` that has one, of any kind, leaving out the verdicts of
  // `leaving_out` (the run under way, whose items want to show their previous check).
  HistoryResult<std::map<std::string, HistoryEntry>> LatestVerdicts(
      std::span<const std::string> items, std::optional<std::int64_t> leaving_out);

  // The query run started last (by its start time, then by the order the runs were started), of
  // any source; none in an empty history. Single queries are not runs here.
  HistoryResult<std::optional<HistoryRun>> LatestRun();

  // The verdicts of `run`, in the order they were recorded.
  HistoryResult<std::vector<HistoryEntry>> RunVerdicts(std::int64_t run);

  // The tallies of `source`'s query runs started at or after `since`, oldest first; single
  // queries have none.
  HistoryResult<std::vector<RunTally>> RunTallies(std::string_view source,
                                                  std::chrono::sys_seconds since);

  // Every verdict checked at or after `since`, oldest first.
  HistoryResult<std::vector<HistoryEntry>> VerdictsSince(std::chrono::sys_seconds since);

  // The verdicts checked at or after `since` of `items` (each once, however often it is named),
  // or of every item when none is named, oldest first, each handed to `each` the moment SQLite
  // reads it, so that memory stays the same whatever the history's size. Verdicts of the same
  // second come in the order the items are named, each item's in the order recorded. `each`
  // runs while the store is held: it must not call the store.
  HistoryStatus EachVerdictSince(std::span<const std::string> items, std::chrono::sys_seconds since,
                                 const HistoryEntrySink& each);

 private:
  HistoryStore(std::filesystem::path path, std::unique_ptr<SQLite::Database> db, bool read_only,
               std::optional<HistoryError> damage);

  // GuardSqlite that also remembers a damaged page met on the way.
  template <typename Work>
  auto Guarded(Work&& work) -> decltype(work());
  // The damage met so far, as the refusal of a write; none while no call met any.
  std::optional<HistoryError> DamageMet();

  const std::filesystem::path path_;
  const bool read_only_;
  const std::optional<HistoryError> damage_;
  std::mutex mutex_;
  std::unique_ptr<SQLite::Database> db_;
  std::unique_ptr<VerdictWriter> writer_;
  std::optional<HistoryError> damage_met_;  // under mutex_
};

}  // namespace quorvane
