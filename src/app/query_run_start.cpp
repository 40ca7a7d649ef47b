#include "app/query_run_start.h"

#include <utility>

#include "app/button_states.h"
#include "app/status_line.h"
#include "texts/run_texts.h"

namespace quorvane {
namespace {

// A run's progress in the window's bar and its stop in the status line.
class WindowRunProgress final : public RunProgress {
 public:
  explicit WindowRunProgress(StatusView& window) : window_(window) {}

  void Checked(int checked, int total) override { window_.ShowRunProgress(checked, total); }
  void Stopping(RunStop why) override {
    if (const std::string said = RunStopText(why); !said.empty()) {
      ShowStatus(window_, said);
    }
  }

 private:
  StatusView& window_;
};

}  // namespace

bool StartQueryRun(Session& context, RunEnded ended) {
  // While a listing is under way the list is being refilled: a run now would miss its rows.
  if (context.items.Count() <= 0 || context.listing_running ||
      context.query_run_running.exchange(true)) {
    return false;
  }
  ShowButtons(context);
  context.workers.Start([&context, ended = std::move(ended)] {
    const RunSummary summary = QueryRun(context);
    if (ended) {
      ended(summary);
    }
  });
  return true;
}

RunSummary QueryRun(Session& context, const RunClock& clock, const CheckStarted& started) {
  WindowRunProgress progress(context.window);
  const RunSummary summary = RunQueries(
      context.http, context.items,
      {.start_check =
           [&context](std::function<void()> check) { context.workers.Start(std::move(check)); },
       .tally = &context.tally,
       .clock = clock,
       .started = started},
      progress, context.recorder);
  context.window.ShowRunProgress(0, 0);
  context.query_run_running = false;
  ShowButtons(context);
  ShowStatus(context.window, RunSummaryText(summary));
  return summary;
}

}  // namespace quorvane
