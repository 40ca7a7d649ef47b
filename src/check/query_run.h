#pragma once

#include <chrono>
#include <functional>

#include "app/session.h"

namespace quorvane {

// Milliseconds from a fixed point; the run's elapsed time is the difference of two readings.
using RunClock = std::function<std::chrono::milliseconds()>;
// The steady clock: never set back, never wraps.
std::chrono::milliseconds SteadyMilliseconds();

// The click on 按钮_开始查询 (UI thread). With rows in the list and no run going on, disables the
// button and starts QueryRun on a worker; the button stays disabled until that run has ended, so
// a second click cannot start a second run. With an empty list it does nothing at all.
void StartQueryRun(Session& context);

// Called on the run's thread right before it starts the check of a row, given its 1-based
// number (tests).
using CheckStarted = std::function<void(int row_number)>;

// The run, started by StartQueryRun: checks every row that has no verdict yet (unchecked, or
// failed in an earlier run), in row order, at most ten at a time, at least 100 ms between
// two starts, the next as soon as a check ends and never while a check waits out the
// marketplace's request to wait; waits until every check in progress has ended, single checks
// from the popup menu included; enables the button again and ends with RunSummary in the status
// line.
//
// After ten checks in a row failed with no verdict between them, it starts no further
// check and says "搜索连续失败，已停止查询..." before the summary; the rows not started stay due.
void QueryRun(Session& context, const RunClock& clock = SteadyMilliseconds,
              const CheckStarted& started = {});

}  // namespace quorvane
