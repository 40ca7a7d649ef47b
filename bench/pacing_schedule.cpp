#include "pacing_schedule.h"

#include <algorithm>
#include <vector>

namespace quorvane::bench {

std::chrono::milliseconds PacingSchedule(int checks, std::chrono::milliseconds check_duration,
                                         std::chrono::milliseconds poll, int max_active) {
  std::vector<std::chrono::milliseconds> ends;
  std::chrono::milliseconds now{0};
  const auto in_flight = [&] {
    return std::count_if(ends.begin(), ends.end(), [&](auto end) { return end > now; });
  };
  for (int i = 0; i < checks; ++i) {
    ends.push_back(now + check_duration);
    do {
      now += poll;
    } while (in_flight() >= max_active);
  }
  do {
    now += poll;
  } while (in_flight() > 0);
  return now;
}

}  // namespace quorvane::bench
