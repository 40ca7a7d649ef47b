#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace quorvane {

// One query run as the history knows it.
struct HistoryRun {
  std::int64_t id = 0;
  std::string source;  // the shop address or seller account (GBK)
  std::chrono::sys_seconds started_at{};

  bool operator==(const HistoryRun&) const = default;
};

}  // namespace quorvane
