#include "history/history_recorder.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "outcome/failure_code.h"

namespace quorvane {
namespace {

// So many of an item's verdicts are looked through for its standing before a check: an item
// that failed more often in a row counts as having none.
constexpr int kEarlierVerdictsRead = 50;

// `history` newest first.
VerdictBefore BeforeOf(const std::vector<HistoryEntry>& history) {
  VerdictBefore before;
  if (!history.empty()) {
    before.last = history.front().verdict.kind;
    before.last_checked_at = history.front().verdict.checked_at;
  }
  const auto standing = std::ranges::find_if(
      history, [](const HistoryEntry& entry) { return IsStanding(entry.verdict.kind); });
  if (standing != history.end()) {
    before.standing = standing->verdict.kind;
  }
  return before;
}

// The verdict as the history keeps it; a place the page did not tell (0) is none.
VerdictRecord RecordOf(const Item& item, const Verdict& verdict) {
  VerdictRecord record;
  record.checked_at = std::chrono::floor<std::chrono::seconds>(verdict.checked_at);
  record.item = item.market_number;
  record.title = item.title;
  record.price = item.price;
  record.kind = verdict.kind;
  if (verdict.failure) {
    record.failure = FailureLine(*verdict.failure);
  }
  if (verdict.rank) {
    record.page = verdict.rank->page;
    if (verdict.rank->place > 0) {
      record.place = verdict.rank->place;
    }
  }
  record.pages_read = verdict.pages_read;
  return record;
}

std::chrono::sys_seconds Now() {
  return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

}  // namespace

HistoryRecorder::HistoryRecorder(HistoryStore& store, Report report)
    : store_(store), report_(std::move(report)) {}

void HistoryRecorder::StartRun(std::string_view source, int checks_due) {
  if (store_.read_only()) {
    // Who opened it so said why; its earlier verdicts are still read.
    return;
  }
  HistoryResult<std::int64_t> run = store_.StartRun(source, Now(), RunKind::kQueryRun, checks_due);
  {
    std::lock_guard guard(mutex_);
    // Verdicts of a run that could not start must not land in the one before it.
    run_ = run ? std::optional(run.value()) : std::nullopt;
  }
  if (!run) {
    Failed(run.error());
  }
}

void HistoryRecorder::EndRun(int checks_started) {
  std::optional<std::int64_t> run;
  {
    std::lock_guard guard(mutex_);
    run = std::exchange(run_, std::nullopt);
  }
  if (!run) {
    return;
  }
  if (const HistoryStatus ended = store_.FinishRun(*run, checks_started, Now()); !ended) {
    Failed(ended.error());
  }
}

VerdictBefore HistoryRecorder::Record(const Item& item, const Verdict& verdict) {
  std::optional<std::int64_t> run;
  {
    std::lock_guard guard(mutex_);
    run = run_;
  }
  return RecordIn(run, item, verdict);
}

VerdictBefore HistoryRecorder::RecordSingle(std::string_view source, const Item& item,
                                            const Verdict& verdict) {
  std::optional<std::int64_t> run;
  if (!store_.read_only() && !item.market_number.empty()) {
    HistoryResult<std::int64_t> started = store_.StartRun(source, Now(), RunKind::kSingleQuery, 1);
    if (started) {
      run = started.value();
    } else {
      Failed(started.error());
    }
  }
  const VerdictBefore before = RecordIn(run, item, verdict);
  if (run) {
    if (const HistoryStatus ended = store_.FinishRun(*run, 1, Now()); !ended) {
      Failed(ended.error());
    }
  }
  return before;
}

VerdictBefore HistoryRecorder::RecordIn(std::optional<std::int64_t> run, const Item& item,
                                        const Verdict& verdict) {
  const std::string_view number = item.market_number;
  if (number.empty()) {
    return {};
  }
  VerdictBefore before;
  if (HistoryResult<std::vector<HistoryEntry>> earlier =
          store_.ItemHistory(number, kEarlierVerdictsRead);
      earlier) {
    before = BeforeOf(earlier.value());
  } else {
    Failed(earlier.error());
  }
  if (!run) {
    return before;
  }
  if (const HistoryStatus recorded = store_.Record(*run, RecordOf(item, verdict)); !recorded) {
    Failed(recorded.error());
  }
  return before;
}

bool HistoryRecorder::AnyFailure() {
  std::lock_guard guard(mutex_);
  return !failures_.empty();
}

void HistoryRecorder::Failed(const HistoryError& error) {
  {
    std::lock_guard guard(mutex_);
    if (std::ranges::find(failures_, error) != failures_.end()) {
      return;
    }
    failures_.push_back(error);
  }
  report_(error);
}

}  // namespace quorvane
