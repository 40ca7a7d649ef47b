#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "items/verdict.h"

namespace quorvane {

// The process-wide record of checks: outcomes since the current run began and checks in
// progress. The lock is held only for the instant of a change or a reading, never while waiting
// for anything else; a run that waits for a change sleeps on the condition without it.
class CheckTally {
 public:
  using Clock = std::chrono::steady_clock;

  struct Counts {
    std::int32_t normal = 0;
    std::int32_t demoted = 0;
    std::int32_t failed = 0;
    std::int32_t active = 0;
    // Checks ended "查询失败" since the last one that ended with a verdict.
    std::int32_t failed_in_a_row = 0;
  };

  // What a run paces on, read at one instant.
  struct View {
    Counts counts;
    std::uint64_t changes = 0;            // grows with every change below
    Clock::time_point starts_held_until;  // no check should start before this
    bool ending = false;                  // no check should start at all
  };

  void ResetOutcomes();
  void BeginCheck();
  // Counts a verdict of kNormal, kDemoted or kFailed; kUnchecked ends a check that was abandoned
  // (its row no longer held the item when the verdict was due): nothing to count.
  void EndCheck(VerdictKind verdict);
  // The marketplace asked a check to wait until `until`: nothing new should ask it meanwhile.
  void HoldStarts(Clock::time_point until);
  // The session is ending: a run starts nothing more and waits only for the checks under way.
  void EndStarts();

  Counts Snapshot() const;
  View Look() const;
  // Returns once the tally has changed since `seen` (View::changes), or at `deadline`
  // (Clock::time_point::max(): none).
  void WaitForChange(std::uint64_t seen, Clock::time_point deadline) const;

 private:
  void Changed();  // with the lock held

  mutable std::mutex lock_;
  mutable std::condition_variable changed_;
  Counts counts_;
  std::uint64_t changes_ = 0;
  Clock::time_point starts_held_until_{};
  bool ending_ = false;
};

}  // namespace quorvane
