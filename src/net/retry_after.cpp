#include "net/retry_after.h"

#include <curl/curl.h>

#include <algorithm>
#include <string>

namespace quorvane {
namespace {

constexpr std::chrono::milliseconds kWhenUnsaid{2000};
constexpr std::chrono::milliseconds kLongest{30000};

}  // namespace

std::chrono::milliseconds RetryAfterDelay(std::string_view value,
                                          std::chrono::system_clock::time_point now) {
  if (value.empty()) {
    return kWhenUnsaid;
  }
  std::chrono::milliseconds delay = kWhenUnsaid;
  if (value.find_first_not_of("0123456789") == std::string_view::npos) {
    // More digits than a wait of 30 s needs say nothing more.
    delay = value.size() > 6 ? kLongest : std::chrono::seconds(std::stol(std::string(value)));
  } else {
    const std::string text(value);
    const time_t when = curl_getdate(text.c_str(), nullptr);
    if (when != -1) {
      delay = std::chrono::duration_cast<std::chrono::milliseconds>(
          std::chrono::system_clock::from_time_t(when) - now);
    }
  }
  return std::clamp(delay, std::chrono::milliseconds(0), kLongest);
}

}  // namespace quorvane
