#include "pacing_schedule.h"

#include <algorithm>
#include <vector>

namespace quorvane::bench {

std::chrono::milliseconds PacingSchedule(int checks, std::chrono::milliseconds check_duration,
                                         std::chrono::milliseconds interval, int max_active) {
  std::vector<std::chrono::milliseconds> ends;
  std::chrono::milliseconds next_start{0};
  for (int i = 0; i < checks; ++i) {
    std::chrono::milliseconds start = next_start;
    // The slot of the check `max_active` starts back frees when that check ends.
    if (i >= max_active) {
      start = std::max(start, ends[static_cast<std::size_t>(i - max_active)]);
    }
    ends.push_back(start + check_duration);
    next_start = start + interval;
  }
  return ends.empty() ? std::chrono::milliseconds{0} : *std::max_element(ends.begin(), ends.end());
}

}  // namespace quorvane::bench
