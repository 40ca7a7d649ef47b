#pragma once

#include <chrono>

namespace quorvane::bench {

// When a query run over `checks` checks of `check_duration` each ends if nothing but its pacing
// holds it back: each start comes as soon as fewer than `max_active` checks are in flight and
// `interval` has passed since the previous start; the run ends the moment the last check does.
std::chrono::milliseconds PacingSchedule(int checks, std::chrono::milliseconds check_duration,
                                         std::chrono::milliseconds interval, int max_active);

}  // namespace quorvane::bench
