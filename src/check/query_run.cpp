#include "check/query_run.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "check/row_check.h"
#include "net/stop_signal.h"

namespace quorvane {
namespace {

using Clock = CheckTally::Clock;

constexpr std::int32_t kMaxActiveChecks = 10;
constexpr std::chrono::milliseconds kStartInterval{100};
// So many failed searches in a row, and the marketplace is not answering: asking on only
// lengthens the list of failures.
constexpr std::int32_t kMaxFailedInARow = 10;

bool IsDue(const std::optional<Item>& item) {
  return item && (item->verdict.kind == VerdictKind::kUnchecked ||
                  item->verdict.kind == VerdictKind::kFailed);
}

// Tells the progress how many of the run's rows have their verdict so far, whenever that changed.
class ShownProgress {
 public:
  ShownProgress(RunProgress& progress, int total) : progress_(progress), total_(total) {}

  void operator()(const CheckTally::Counts& counts) {
    const int done = std::min(counts.normal + counts.demoted + counts.failed, total_);
    if (done != shown_) {
      shown_ = done;
      progress_.Checked(done, total_);
    }
  }

 private:
  RunProgress& progress_;
  int total_;
  int shown_ = -1;
};

// Waits until the next check may start: fewer than ten in progress, `not_before` passed and no
// check asked to hold starts back. It wakes on every change of the tally, so a freed slot is
// taken at once; otherwise why the run is to stop.
RunStop AwaitStartSlot(CheckTally& tally, ShownProgress& progress, Clock::time_point not_before) {
  for (;;) {
    const CheckTally::View view = tally.Look();
    progress(view.counts);
    if (view.ending) {
      return RunStop::kEnding;
    }
    if (view.counts.failed_in_a_row >= kMaxFailedInARow) {
      return RunStop::kTooManyFailures;
    }
    const Clock::time_point start_at = std::max(not_before, view.starts_held_until);
    if (view.counts.active >= kMaxActiveChecks) {
      tally.WaitForChange(view.changes, Clock::time_point::max());
    } else if (Clock::now() < start_at) {
      tally.WaitForChange(view.changes, start_at);
    } else {
      return RunStop::kNone;
    }
  }
}

// Waits until no check is in progress, single checks from the popup menu included.
void AwaitIdle(CheckTally& tally, ShownProgress& progress) {
  for (;;) {
    const CheckTally::View view = tally.Look();
    progress(view.counts);
    if (view.counts.active == 0) {
      return;
    }
    tally.WaitForChange(view.changes, Clock::time_point::max());
  }
}

}  // namespace

std::chrono::milliseconds SteadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

RunSummary RunQueries(HttpClient& http, ItemList& items, const RunOptions& options,
                      RunProgress& progress, VerdictRecorder* recorder) {
  CheckTally own_tally;
  CheckTally& tally = options.tally != nullptr ? *options.tally : own_tally;
  tally.ResetOutcomes();
  const std::chrono::milliseconds started_at = options.clock();

  // Each due row is read again when its turn comes, since a single check may have given it a
  // verdict in the meantime.
  const std::string source = items.Source();
  const std::vector<Item> listed = items.Snapshot();
  std::vector<int> due;
  for (int row = 0; row < static_cast<int>(listed.size()); ++row) {
    if (IsDue(listed[row])) {
      due.push_back(row);
    }
  }
  RunSummary summary;
  summary.due = static_cast<int>(due.size());
  if (recorder != nullptr) {
    recorder->StartRun(source.empty() ? "-" : source, summary.due);
  }
  ShownProgress shown(progress, summary.due);
  // A client that stops (the window closes) starts nothing more; what runs ends as cancelled.
  const StopSignal::Waker ending(http.Stopping(), [&tally] { tally.EndStarts(); });
  Clock::time_point next_start = Clock::now();
  for (std::size_t turn = 0; turn < due.size(); ++turn) {
    const int row = due[turn];
    summary.stopped = AwaitStartSlot(tally, shown, next_start);
    if (summary.stopped != RunStop::kNone) {
      summary.not_started = static_cast<int>(due.size() - turn);
      progress.Stopping(summary.stopped);
      break;
    }
    if (!IsDue(items.At(row))) {
      continue;
    }
    if (options.started) {
      options.started(row + 1);
    }
    tally.BeginCheck();
    options.start_check([&http, &items, &tally, recorder, row_number = row + 1] {
      CheckRaisedRow(http, items, tally, recorder, row_number);
    });
    ++summary.started;
    // Counted from when the start is done, so the next one comes 100 ms after it however long
    // starting a check took.
    next_start = Clock::now() + kStartInterval;
  }
  AwaitIdle(tally, shown);
  if (recorder != nullptr) {
    recorder->EndRun(summary.started);
  }
  const CheckTally::Counts counts = tally.Snapshot();
  summary.normal = counts.normal;
  summary.demoted = counts.demoted;
  summary.failed = counts.failed;
  summary.elapsed = options.clock() - started_at;
  return summary;
}

}  // namespace quorvane
