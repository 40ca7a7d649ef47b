#include "app/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <thread>

namespace quorvane {
namespace {

// A run starts its checks from a worker of its own: the pool's end waits for those too, however
// late they were started.
TEST(WorkerPool, JoinsEveryWorkerWhenItEndsThoseStartedByWorkersToo) {
  std::atomic<int> ended{0};
  {
    WorkerPool pool;
    pool.Start([&] {
      for (int i = 0; i < 5; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        pool.Start([&] {
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
          ++ended;
        });
      }
      ++ended;
    });
  }
  EXPECT_EQ(ended, 6);
}

TEST(WorkerPool, IsIdleOnlyOnceEveryWorkStartedHasEnded) {
  WorkerPool pool;
  EXPECT_TRUE(pool.WaitUntilIdleFor(std::chrono::milliseconds(0)));
  std::latch release(1);
  std::atomic<int> ended{0};
  for (int i = 0; i < 3; ++i) {
    pool.Start([&] {
      release.wait();
      ++ended;
    });
  }
  EXPECT_FALSE(pool.WaitUntilIdleFor(std::chrono::milliseconds(20)));
  release.count_down();
  pool.WaitUntilIdle();
  EXPECT_EQ(ended, 3);
  EXPECT_TRUE(pool.WaitUntilIdleFor(std::chrono::milliseconds(0)));

  // Idle again, it takes new work as before.
  pool.Start([&] { ++ended; });
  pool.WaitUntilIdle();
  EXPECT_EQ(ended, 4);
}

}  // namespace
}  // namespace quorvane
