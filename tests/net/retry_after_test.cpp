#include "net/retry_after.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace quorvane {
namespace {

using namespace std::chrono_literals;

TEST(RetryAfterDelay, ReadsSecondsOrADateAndStaysWithinThirtySeconds) {
  const auto now = std::chrono::system_clock::from_time_t(1792567680);  // Wed, 21 Oct 2026 07:28:00
  struct Case {
    const char* value;
    std::chrono::milliseconds delay;
  };
  const std::vector<Case> cases = {
      {"", 2s},
      {"1", 1s},
      {"0", 0s},
      {"30", 30s},
      {"31", 30s},
      {"99999999999999999999", 30s},
      {"Wed, 21 Oct 2026 07:28:05 GMT", 5s},
      {"Wednesday, 21-Oct-26 07:28:07 GMT", 7s},
      {"Wed, 21 Oct 2026 07:27:00 GMT", 0s},
      {"Wed, 21 Oct 2026 08:28:00 GMT", 30s},
      {"soon", 2s},
      {"-5", 2s},
      {"1.5", 2s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(RetryAfterDelay(c.value, now), c.delay);
  }
}

}  // namespace
}  // namespace quorvane
