#include "check/query_run.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/button_states.h"
#include "app/run_source.h"
#include "app/status_line.h"
#include "check/item_check.h"
#include "check/run_summary.h"
#include "net/stop_signal.h"
#include "text/gbk_literal.h"

namespace quorvane {
namespace {

using Clock = CheckTally::Clock;

constexpr std::int32_t kMaxActiveChecks = 10;
constexpr std::chrono::milliseconds kStartInterval{100};
// So many failed searches in a row, and the marketplace is not answering: asking on only
// lengthens the list of failures.
constexpr std::int32_t kMaxFailedInARow = 10;
inline const GbkLiteral kRunStoppedMessage{"搜索连续失败，已停止查询..."};

bool IsDue(const std::optional<Item>& item) {
  return item && (item->verdict.kind == VerdictKind::kUnchecked ||
                  item->verdict.kind == VerdictKind::kFailed);
}

// Shows how many of the run's rows have their verdict so far, whenever that has changed.
using ShowProgress = std::function<void(const CheckTally::Counts&)>;

enum class Slot { kFree, kTooManyFailures, kEnding };

// Waits until the next check may start: fewer than ten in progress, `not_before` passed and no
// check asked to hold starts back. It wakes on every change of the tally, so a freed slot is
// taken at once; otherwise why the run is to stop.
Slot AwaitStartSlot(CheckTally& tally, const ShowProgress& progress, Clock::time_point not_before) {
  for (;;) {
    const CheckTally::View view = tally.Look();
    progress(view.counts);
    if (view.ending) {
      return Slot::kEnding;
    }
    if (view.counts.failed_in_a_row >= kMaxFailedInARow) {
      return Slot::kTooManyFailures;
    }
    const Clock::time_point start_at = std::max(not_before, view.starts_held_until);
    if (view.counts.active >= kMaxActiveChecks) {
      tally.WaitForChange(view.changes, Clock::time_point::max());
    } else if (Clock::now() < start_at) {
      tally.WaitForChange(view.changes, start_at);
    } else {
      return Slot::kFree;
    }
  }
}

// Waits until no check is in progress, single checks from the popup menu included.
void AwaitIdle(CheckTally& tally, const ShowProgress& progress) {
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

void StartQueryRun(Session& context) {
  // While a listing is under way the list is being refilled: a run now would miss its rows.
  if (context.items.Count() <= 0 || context.listing_running ||
      context.query_run_running.exchange(true)) {
    return;
  }
  ShowButtons(context);
  context.workers.Start([&context] { QueryRun(context); });
}

void QueryRun(Session& context, const RunClock& clock, const CheckStarted& started) {
  ItemList& items = context.items;
  context.tally.ResetOutcomes();
  const std::chrono::milliseconds started_at = clock();

  // The rows due when the run begins make its total; rows appended meanwhile are left to the
  // next run. Each is read again when its turn comes, since a single check may have given it a
  // verdict in the meantime.
  const std::vector<Item> listed = items.Snapshot();
  std::vector<int> due;
  for (int row = 0; row < static_cast<int>(listed.size()); ++row) {
    if (IsDue(listed[row])) {
      due.push_back(row);
    }
  }
  const int total = static_cast<int>(due.size());
  if (context.recorder != nullptr) {
    context.recorder->StartRun(RunSource(context), total);
  }
  int checks_started = 0;
  int shown = -1;
  const ShowProgress progress = [&context, total, &shown](const CheckTally::Counts& counts) {
    const int done = std::min(counts.normal + counts.demoted + counts.failed, total);
    if (done != shown) {
      shown = done;
      context.window.ShowRunProgress(done, total);
    }
  };
  // A session that ends (the window closes) starts nothing more; what runs ends as cancelled.
  const StopSignal::Waker ending(context.http.Stopping(),
                                 [&context] { context.tally.EndStarts(); });
  Clock::time_point next_start = Clock::now();
  for (const int row : due) {
    const Slot slot = AwaitStartSlot(context.tally, progress, next_start);
    if (slot == Slot::kTooManyFailures) {
      StatusLine(context.window, kRunStoppedMessage);
    }
    if (slot != Slot::kFree) {
      break;
    }
    if (!IsDue(items.At(row))) {
      continue;
    }
    if (started) {
      started(row + 1);
    }
    StartItemCheck(context, row + 1);
    ++checks_started;
    // Counted from when the start is done, so the next one comes 100 ms after it however long
    // starting a thread took.
    next_start = Clock::now() + kStartInterval;
  }
  AwaitIdle(context.tally, progress);
  context.window.ShowRunProgress(0, 0);
  if (context.recorder != nullptr) {
    context.recorder->EndRun(checks_started);
  }

  // Read before the button comes back: a run started by the next click resets the counts.
  const std::string summary = RunSummary(context.tally.Snapshot(), clock() - started_at);
  context.query_run_running = false;
  ShowButtons(context);
  StatusLine(context.window, summary);
}

}  // namespace quorvane
