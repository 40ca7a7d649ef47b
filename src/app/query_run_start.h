#pragma once

#include <functional>

#include "app/session.h"
#include "check/query_run.h"

namespace quorvane {

// Told what a query run did once it has ended and its summary is in the status line, on the run's
// worker.
using RunEnded = std::function<void(const RunSummary& summary)>;

// The click on 按钮_开始查询 (UI thread). With rows in the list and neither a listing nor a run
// going on, disables the button and starts QueryRun on a worker; the button stays disabled until
// that run has ended, so a second click cannot start a second run. With an empty list it does
// nothing at all (`ended` is never told). Gives whether a run started.
bool StartQueryRun(Session& context, RunEnded ended = {});

// The run, started by StartQueryRun, on the caller's thread: RunQueries over the session's list,
// its checks on the session's workers, counted in its tally and recorded by its recorder under the
// list's source, its progress shown; "搜索连续失败，已停止查询..." when it stopped after ten
// failures in a row; then enables the button again and ends with the summary in the status line.
RunSummary QueryRun(Session& context, const RunClock& clock = SteadyMilliseconds,
                    const CheckStarted& started = {});

}  // namespace quorvane
