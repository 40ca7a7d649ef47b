#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "items/verdict.h"

namespace quorvane {

// An item whose standing in one run differs from its standing before it: `before` and `after`
// are each normal or demoted, never failed.
struct StandingChange {
  std::string item;
  std::string title;  // as the run saw it
  VerdictKind before = VerdictKind::kNormal;
  VerdictKind after = VerdictKind::kNormal;
  std::int64_t before_run = 0;
  std::chrono::sys_seconds before_checked_at{};
  std::chrono::sys_seconds after_checked_at{};

  bool operator==(const StandingChange&) const = default;
};

}  // namespace quorvane
