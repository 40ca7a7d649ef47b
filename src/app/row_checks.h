#pragma once

#include <cstdint>

#include "app/session.h"
#include "check/row_check.h"

namespace quorvane {

// The check of the row of 1-based `row_number` in the session's list, counted in its tally and
// recorded by its recorder as one of a run's checks (CheckRaisedRow). Blocks until it is over;
// any thread.
void CheckListRow(Session& context, std::int32_t row_number);

// A single query: the check of the row on a worker, counted in the tally before the worker
// starts, recorded as a single query of its own, in no run; `done` is told its verdict (on the
// check's thread).
void StartSingleCheck(Session& context, std::int32_t row_number, SingleQueryDone done);

}  // namespace quorvane
