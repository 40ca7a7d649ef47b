#include "check/query_run.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "app/status_line.h"
#include "app/worker_threads.h"
#include "check/item_check.h"
#include "check/row_status.h"
#include "check/run_summary.h"

namespace quorvane {
namespace {

constexpr std::int32_t kMaxActiveChecks = 10;
constexpr std::chrono::milliseconds kPollInterval{100};

bool IsDue(std::string_view status) {
  return status.empty() || status == kStatusFailed.gbk();
}

// Shows how many of the run's `total` rows have their verdict so far.
void ShowProgress(AppContext& context, int total) {
  const CheckTally::Counts counts = context.tally.Snapshot();
  context.window.ShowRunProgress(std::min(counts.normal + counts.demoted + counts.failed, total),
                                 total);
}

// Waits one poll interval at least, then until `done` holds for the number of checks in
// progress, showing the progress at every poll.
template <typename Done>
void PollActive(AppContext& context, int total, Done done) {
  do {
    std::this_thread::sleep_for(kPollInterval);
    ShowProgress(context, total);
  } while (!done(context.tally.Active()));
}

}  // namespace

std::chrono::milliseconds SteadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

void StartQueryRun(AppContext& context) {
  // A listing still writing its rows would have checks read half-written ones.
  if (context.window.Table().RowCount() <= 0 || context.listing_running ||
      context.query_run_running.exchange(true)) {
    return;
  }
  context.window.SetEnabled(Button::kQueryRun, false);
  StartWorker([&context] { QueryRun(context); });
}

void QueryRun(AppContext& context, const RunClock& clock) {
  ItemTable& table = context.window.Table();
  context.tally.ResetOutcomes();
  const std::chrono::milliseconds started = clock();

  // The rows due when the run begins make its total; rows appended meanwhile are left to the
  // next run. Each is read again when its turn comes, since a single check may have given it a
  // verdict in the meantime.
  const int rows = table.RowCount();
  std::vector<int> due;
  for (int index = 0; index < rows; ++index) {
    if (IsDue(table.GetCell(index, kColumnStatus))) {
      due.push_back(index);
    }
  }
  const int total = static_cast<int>(due.size());
  ShowProgress(context, total);
  for (const int index : due) {
    if (!IsDue(table.GetCell(index, kColumnStatus))) {
      continue;
    }
    StartItemCheck(context, index + 1);
    PollActive(context, total, [](std::int32_t active) { return active < kMaxActiveChecks; });
  }
  PollActive(context, total, [](std::int32_t active) { return active == 0; });
  context.window.ShowRunProgress(0, 0);

  // Read before the button comes back: a run started by the next click resets the counts.
  const std::string summary = RunSummary(context.tally.Snapshot(), clock() - started);
  context.window.SetEnabled(Button::kQueryRun, true);
  context.query_run_running = false;
  StatusLine(context.window, summary);
}

}  // namespace quorvane
