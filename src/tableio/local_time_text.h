#pragma once

#include <chrono>
#include <string>

namespace quorvane {

// "2026-12-21 15:04:05" in the local time zone.
std::string LocalTimeText(std::chrono::sys_seconds time);

}  // namespace quorvane
