#pragma once

#include <span>
#include <string_view>

namespace quorvane {

// The history's schema as the steps that build it: step i takes a database from version i to
// i + 1 (PRAGMA user_version). A step once released never changes; a new version adds a step.
std::span<const std::string_view> HistorySchemaSteps();

// Stored in PRAGMA application_id, so that a file of another program is never taken for ours.
inline constexpr int kHistoryApplicationId = 0x51564831;  // "QVH1"

}  // namespace quorvane
