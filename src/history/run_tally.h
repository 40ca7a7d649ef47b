#pragma once

#include <chrono>
#include <cstdint>

namespace quorvane {

// How one run's checks came out, for the demotion rate over time.
struct RunTally {
  std::int64_t run = 0;
  std::chrono::sys_seconds started_at{};
  std::int64_t normal = 0;
  std::int64_t demoted = 0;
  std::int64_t failed = 0;

  bool operator==(const RunTally&) const = default;
};

}  // namespace quorvane
