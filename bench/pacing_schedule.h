#pragma once

#include <chrono>

namespace quorvane::bench {

// When a query run over `checks` checks of `check_duration` each ends if nothing but its pacing
// holds it back: every start waits at least one `poll` and then until fewer than `max_active`
// checks are in flight, looked at once a `poll`; at the end it polls until none is.
std::chrono::milliseconds PacingSchedule(int checks, std::chrono::milliseconds check_duration,
                                         std::chrono::milliseconds poll, int max_active);

}  // namespace quorvane::bench
