#include "app/worker_pool.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <mutex>
#include <set>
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

// A run and its ten checks work at once, and a hundred works after them are served by the same
// few threads rather than a thread each.
TEST(WorkerPool, KeepsItsThreadsForTheNextWorkAndRunsARunsElevenAtOnce) {
  WorkerPool pool;
  std::latch all_started(11);
  std::mutex lock;
  std::set<std::thread::id> threads;
  for (int i = 0; i < 11; ++i) {
    pool.Start([&] {
      all_started.arrive_and_wait();
      std::lock_guard guard(lock);
      threads.insert(std::this_thread::get_id());
    });
  }
  pool.WaitUntilIdle();
  EXPECT_EQ(threads.size(), 11u);
  for (int i = 0; i < 100; ++i) {
    pool.Start([&] {
      std::lock_guard guard(lock);
      threads.insert(std::this_thread::get_id());
    });
  }
  pool.WaitUntilIdle();
  EXPECT_LE(threads.size(), static_cast<std::size_t>(WorkerPool::kMaxThreads));
}

// When no thread can be made (the system is out of them, or of memory for their stacks), the work
// is still done, on the caller's thread, rather than lost or ending the program.
TEST(WorkerPool, DoesTheWorkItselfWhenNoThreadCanBeMade) {
  pthread_attr_t normal;
  ASSERT_EQ(pthread_getattr_default_np(&normal), 0);
  pthread_attr_t unmakeable;
  ASSERT_EQ(pthread_attr_init(&unmakeable), 0);
  // A stack larger than any machine's memory: every new thread fails for want of it.
  ASSERT_EQ(pthread_attr_setstacksize(&unmakeable, std::size_t{1} << 46), 0);
  ASSERT_EQ(pthread_setattr_default_np(&unmakeable), 0);
  std::thread::id ran_on;
  {
    WorkerPool pool;
    pool.Start([&] { ran_on = std::this_thread::get_id(); });
    EXPECT_TRUE(pool.WaitUntilIdleFor(std::chrono::milliseconds(0)));
  }
  ASSERT_EQ(pthread_setattr_default_np(&normal), 0);
  pthread_attr_destroy(&unmakeable);
  pthread_attr_destroy(&normal);
  EXPECT_EQ(ran_on, std::this_thread::get_id());
}

}  // namespace
}  // namespace quorvane
