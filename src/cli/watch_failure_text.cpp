#include "cli/watch_failure_text.h"

#include "texts/failure_text.h"

namespace quorvane {

std::string WatchFailureText(const Failure& failure) {
  switch (failure.kind) {
    case Failure::Kind::kTransport:
      return FailureText(failure, AskedPage::kOther) +
             (failure.detail.empty() ? "" : "（" + failure.detail + "）");
    case Failure::Kind::kStatus:
    case Failure::Kind::kThrottled:
      // A program the scheduler ran that failed is no HTTP answer: its detail says why.
      if (failure.status != 0) {
        return FailureText(failure, AskedPage::kOther);
      }
      break;
    default:
      break;
  }
  return failure.detail;
}

}  // namespace quorvane
