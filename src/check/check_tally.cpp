#include "check/check_tally.h"

#include <algorithm>

namespace quorvane {

void CheckTally::ResetOutcomes() {
  std::lock_guard guard(lock_);
  counts_.normal = 0;
  counts_.demoted = 0;
  counts_.failed = 0;
  counts_.failed_in_a_row = 0;
  Changed();
}

void CheckTally::BeginCheck() {
  std::lock_guard guard(lock_);
  ++counts_.active;
  Changed();
}

void CheckTally::EndCheck(VerdictKind verdict) {
  std::lock_guard guard(lock_);
  switch (verdict) {
    case VerdictKind::kNormal:
      ++counts_.normal;
      counts_.failed_in_a_row = 0;
      break;
    case VerdictKind::kDemoted:
      ++counts_.demoted;
      counts_.failed_in_a_row = 0;
      break;
    case VerdictKind::kFailed:
      ++counts_.failed;
      ++counts_.failed_in_a_row;
      break;
    case VerdictKind::kUnchecked:
    case VerdictKind::kChecking:
      break;
  }
  --counts_.active;
  Changed();
}

void CheckTally::HoldStarts(Clock::time_point until) {
  std::lock_guard guard(lock_);
  starts_held_until_ = std::max(starts_held_until_, until);
  Changed();
}

void CheckTally::EndStarts() {
  std::lock_guard guard(lock_);
  ending_ = true;
  Changed();
}

CheckTally::Counts CheckTally::Snapshot() const {
  std::lock_guard guard(lock_);
  return counts_;
}

CheckTally::View CheckTally::Look() const {
  std::lock_guard guard(lock_);
  return {counts_, changes_, starts_held_until_, ending_};
}

void CheckTally::WaitForChange(std::uint64_t seen, Clock::time_point deadline) const {
  std::unique_lock guard(lock_);
  const auto changed = [&] { return changes_ != seen; };
  if (deadline == Clock::time_point::max()) {
    changed_.wait(guard, changed);
  } else {
    changed_.wait_until(guard, deadline, changed);
  }
}

void CheckTally::Changed() {
  ++changes_;
  changed_.notify_all();
}

}  // namespace quorvane
