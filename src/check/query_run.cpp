#include "check/query_run.h"

#include <cstdint>
#include <string>
#include <thread>

#include "app/status_line.h"
#include "app/worker_threads.h"
#include "check/item_check.h"
#include "check/row_status.h"
#include "check/run_summary.h"

namespace quorvane {
namespace {

constexpr std::int32_t kMaxActiveChecks = 10;
constexpr std::chrono::milliseconds kPollInterval{100};

// Waits one poll interval at least, then until `done` holds for the number of checks in
// progress.
template <typename Done>
void PollActive(const CheckTally& tally, Done done) {
  do {
    std::this_thread::sleep_for(kPollInterval);
  } while (!done(tally.Active()));
}

}  // namespace

std::chrono::milliseconds SteadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

void StartQueryRun(AppContext& context) {
  if (context.window.Table().RowCount() <= 0 || context.query_run_running.exchange(true)) {
    return;
  }
  context.window.SetEnabled(Button::kQueryRun, false);
  StartWorker([&context] { QueryRun(context); });
}

void QueryRun(AppContext& context, const RunClock& clock) {
  ItemTable& table = context.window.Table();
  context.tally.ResetOutcomes();
  const std::chrono::milliseconds started = clock();

  // Rows a listing appends meanwhile are left to the next run.
  const int rows = table.RowCount();
  for (int index = 0; index < rows; ++index) {
    if (!IsDueForCheck(table.GetCell(index, kColumnStatus))) {
      continue;
    }
    StartItemCheck(context, index + 1);
    PollActive(context.tally, [](std::int32_t active) { return active < kMaxActiveChecks; });
  }
  PollActive(context.tally, [](std::int32_t active) { return active == 0; });

  // Read before the button comes back: a run started by the next click resets the counts.
  const std::string summary = RunSummary(context.tally.Snapshot(), clock() - started);
  context.window.SetEnabled(Button::kQueryRun, true);
  context.query_run_running = false;
  StatusLine(context.window, summary);
}

}  // namespace quorvane
