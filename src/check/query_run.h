#pragma once

#include <chrono>
#include <functional>

#include "app/app_context.h"

namespace quorvane {

// Milliseconds from a fixed point; the run's elapsed time is the difference of two readings.
using RunClock = std::function<std::chrono::milliseconds()>;
// The steady clock: never set back, never wraps.
std::chrono::milliseconds SteadyMilliseconds();

// The click on 按钮_开始查询 (UI thread). With rows in the table and no run going on, disables the
// button and starts QueryRun on a worker; the button stays disabled until that run has ended, so
// a second click cannot start a second run. With an empty table it does nothing at all.
void StartQueryRun(AppContext& context);

// The run, started by StartQueryRun: checks every row that has no verdict yet (an empty status,
// or "查询失败" from an earlier run), in row order, at most ten at a time; waits until every check
// in progress has ended, single checks from the popup menu included; enables the button again
// and ends with RunSummary in the status line.
void QueryRun(AppContext& context, const RunClock& clock = SteadyMilliseconds);

}  // namespace quorvane
