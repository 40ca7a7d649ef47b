#pragma once

#include <mutex>
#include <utility>

#include "marketplace.h"

namespace quorvane::sim {

// The marketplace shared by the server's threads.
class MarketState {
 public:
  explicit MarketState(Marketplace market) : market_(std::move(market)) {}

  // Runs `use` on the marketplace under the lock; the result is a copy for the caller.
  template <typename Use>
  auto With(Use&& use) {
    std::lock_guard guard(lock_);
    return use(market_);
  }

 private:
  std::mutex lock_;
  Marketplace market_;
};

}  // namespace quorvane::sim
