#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// The start of a day given as YYYY-MM-DD, midnight in the local time zone; none for any other
// text or a day that does not exist (2026-02-30).
std::optional<std::chrono::sys_seconds> StartOfLocalDay(std::string_view date);

}  // namespace quorvane
