#include "net/stop_signal.h"

namespace quorvane {

StopSignal::Waker::Waker(StopSignal& signal, std::function<void()> wake)
    : signal_(signal), wake_(std::move(wake)) {
  const std::lock_guard guard(signal_.lock_);
  place_ = signal_.wakers_.insert(signal_.wakers_.end(), this);
  if (signal_.Requested()) {
    wake_();
  }
}

StopSignal::Waker::~Waker() {
  const std::lock_guard guard(signal_.lock_);
  signal_.wakers_.erase(place_);
}

void StopSignal::Request() {
  const std::lock_guard guard(lock_);
  if (requested_.exchange(true, std::memory_order_acq_rel)) {
    return;
  }
  for (Waker* waker : wakers_) {
    waker->wake_();
  }
  stopped_.notify_all();
}

void StopSignal::WaitFor(std::chrono::milliseconds limit) {
  std::unique_lock guard(lock_);
  stopped_.wait_for(guard, limit, [this] { return Requested(); });
}

}  // namespace quorvane
