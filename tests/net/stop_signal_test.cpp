#include "net/stop_signal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace quorvane {
namespace {

using namespace std::chrono_literals;

TEST(StopSignalTest, WakesTheWakersInPlaceOnceAndThoseMadeLaterAtOnce) {
  StopSignal signal;
  int woken = 0;
  int gone = 0;
  const StopSignal::Waker stays(signal, [&] { ++woken; });
  {
    const StopSignal::Waker leaves(signal, [&] { ++gone; });
  }
  EXPECT_FALSE(signal.Requested());
  signal.Request();
  signal.Request();
  EXPECT_TRUE(signal.Requested());
  EXPECT_EQ(woken, 1);
  EXPECT_EQ(gone, 0);
  const StopSignal::Waker late(signal, [&] { ++woken; });
  EXPECT_EQ(woken, 2);
}

TEST(StopSignalTest, AWaitEndsWhenTheStopComes) {
  StopSignal signal;
  std::jthread stopper([&] {
    std::this_thread::sleep_for(50ms);
    signal.Request();
  });
  signal.WaitFor(1h);
  EXPECT_TRUE(signal.Requested());
}

// Wakers that go on their own threads while the stop runs them: none is left waiting.
TEST(StopSignalTest, WakersGoingWhileTheStopRunsThemAreNeverWaitedForForever) {
  for (int round = 0; round < 200; ++round) {
    StopSignal signal;
    std::atomic<int> ready{0};
    std::vector<std::jthread> threads;
    for (int i = 0; i < 8; ++i) {
      threads.emplace_back([&] {
        const StopSignal::Waker waker(signal, [] { std::this_thread::yield(); });
        ++ready;
        while (ready.load() < 8) {
          std::this_thread::yield();
        }
      });
    }
    while (ready.load() < 8) {
      std::this_thread::yield();
    }
    signal.Request();
  }
}

}  // namespace
}  // namespace quorvane
