#pragma once

#include <cstdint>
#include <mutex>

namespace quorvane {

enum class CheckOutcome {
  kNormal,
  kDemoted,
  kFailed,     // the search could not be read: neither normal nor demoted
  kAbandoned,  // the row no longer held the item when the verdict was due: nothing to count
};

// The process-wide record of checks: outcomes since the current run began and checks in
// progress. The lock is held only for the instant of a change or a reading, never while waiting
// for anything else.
class CheckTally {
 public:
  struct Counts {
    std::int32_t normal = 0;
    std::int32_t demoted = 0;
    std::int32_t failed = 0;
    std::int32_t active = 0;
  };

  void ResetOutcomes();
  void BeginCheck();
  void EndCheck(CheckOutcome outcome);
  std::int32_t Active() const;
  Counts Snapshot() const;

 private:
  mutable std::mutex lock_;
  Counts counts_;
};

}  // namespace quorvane
