#pragma once

#include <chrono>
#include <functional>

#include "check/check_tally.h"
#include "check/run_progress.h"
#include "check/run_summary.h"
#include "items/item_list.h"
#include "items/verdict_recorder.h"
#include "net/http_client.h"

namespace quorvane {

// Milliseconds from a fixed point; the run's elapsed time is the difference of two readings.
using RunClock = std::function<std::chrono::milliseconds()>;
// The steady clock: never set back, never wraps.
std::chrono::milliseconds SteadyMilliseconds();

// Called on the run's thread right before it starts the check of a row, given its 1-based
// number (tests).
using CheckStarted = std::function<void(int row_number)>;

// Runs one check beside the run and the other checks, on another thread than the caller's.
using StartCheck = std::function<void(std::function<void()> check)>;

// How a run is made. `start_check` must be given; `tally` is the one single queries count in too
// (so the run waits for those under way), the run's own when none is given.
struct RunOptions {
  StartCheck start_check;
  CheckTally* tally = nullptr;
  RunClock clock = SteadyMilliseconds;
  CheckStarted started{};
};

// The query run: checks every row of `items` that has no verdict yet (unchecked, or failed in an
// earlier run), in row order, at most ten at a time, at least 100 ms between two starts, the next
// as soon as a check ends and never while a check waits out the marketplace's request to wait;
// waits until every check in progress has ended, single checks counted in the tally included,
// and gives what it did. The rows due when it begins make its total; rows appended meanwhile are
// left to the next run. `recorder` (none: nothing is recorded) is told the run under the list's
// source, then each verdict.
//
// After ten checks in a row failed with no verdict between them, or once the client stops, it
// starts no further check (`progress` is told at once, the summary says why); the rows not started
// stay due.
RunSummary RunQueries(HttpClient& http, ItemList& items, const RunOptions& options,
                      RunProgress& progress, VerdictRecorder* recorder);

}  // namespace quorvane
