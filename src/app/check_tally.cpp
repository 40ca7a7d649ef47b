#include "app/check_tally.h"

namespace quorvane {

void CheckTally::ResetOutcomes() {
  std::lock_guard guard(lock_);
  counts_.normal = 0;
  counts_.demoted = 0;
  counts_.failed = 0;
}

void CheckTally::BeginCheck() {
  std::lock_guard guard(lock_);
  ++counts_.active;
}

void CheckTally::EndCheck(CheckOutcome outcome) {
  std::lock_guard guard(lock_);
  switch (outcome) {
    case CheckOutcome::kNormal:
      ++counts_.normal;
      break;
    case CheckOutcome::kDemoted:
      ++counts_.demoted;
      break;
    case CheckOutcome::kFailed:
      ++counts_.failed;
      break;
    case CheckOutcome::kAbandoned:
      break;
  }
  --counts_.active;
}

std::int32_t CheckTally::Active() const {
  std::lock_guard guard(lock_);
  return counts_.active;
}

CheckTally::Counts CheckTally::Snapshot() const {
  std::lock_guard guard(lock_);
  return counts_;
}

}  // namespace quorvane
