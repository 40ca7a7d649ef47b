#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <mutex>

namespace quorvane {

// A stop that any thread asks for, once and for good, and the calls that run when it comes.
// In place of std::stop_source: libstdc++ 12 as built for Windows (mingw-w64) can wait forever
// when a std::stop_callback is destroyed on one thread while the stop runs it on another (its
// semaphore loses the wake-up). Here a call runs under a mutex that its removal takes too.
class StopSignal {
 public:
  // Runs `wake` when the stop comes (at once when it came already), until the Waker goes. `wake`
  // must not start or end a Waker of the same signal.
  class Waker {
   public:
    Waker(StopSignal& signal, std::function<void()> wake);
    ~Waker();
    Waker(const Waker&) = delete;
    Waker& operator=(const Waker&) = delete;

   private:
    friend class StopSignal;
    StopSignal& signal_;
    std::function<void()> wake_;
    std::list<Waker*>::iterator place_;
  };

  StopSignal() = default;
  StopSignal(const StopSignal&) = delete;
  StopSignal& operator=(const StopSignal&) = delete;

  void Request();
  bool Requested() const { return requested_.load(std::memory_order_acquire); }
  // Waits `limit`, or less when the stop comes first.
  void WaitFor(std::chrono::milliseconds limit);

 private:
  std::atomic<bool> requested_{false};
  std::mutex lock_;
  std::condition_variable stopped_;
  std::list<Waker*> wakers_;
};

}  // namespace quorvane
