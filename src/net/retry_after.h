#pragma once

#include <chrono>
#include <string_view>

namespace quorvane {

// How long to wait before asking again, from a Retry-After value as sent (a number of seconds,
// or an HTTP date, read against `now`): 2 s when it is missing or unreadable, never more than
// 30 s, never less than nothing.
std::chrono::milliseconds RetryAfterDelay(std::string_view value,
                                          std::chrono::system_clock::time_point now);

}  // namespace quorvane
