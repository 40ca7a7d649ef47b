/*
 * Runs each piece of work on its own detached thread and counts the unfinished ones under one
 * lock, so that a waiter can sleep until none is left.
 */
#include "app/worker_threads.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace quorvane {
namespace {

struct WorkerCount {
  std::mutex lock;
  std::condition_variable idle;
  int running = 0;
};

// Never destroyed: detached threads may still finish while the process exits.
WorkerCount& Workers() {
  static auto* workers = new WorkerCount;
  return *workers;
}

}  // namespace

void StartWorker(std::function<void()> work) {
  WorkerCount& workers = Workers();
  {
    // Counted before the thread exists: if the thread counted itself, a WaitForWorkers right after
    // this call could still see 0 and return too early.
    std::lock_guard guard(workers.lock);
    ++workers.running;
  }
  std::thread([work = std::move(work), &workers] {
    work();
    std::lock_guard guard(workers.lock);
    if (--workers.running == 0) {
      workers.idle.notify_all();
    }
  }).detach();
}

void WaitForWorkers() {
  WorkerCount& workers = Workers();
  std::unique_lock guard(workers.lock);
  workers.idle.wait(guard, [&] { return workers.running == 0; });
}

int RunningWorkers() {
  WorkerCount& workers = Workers();
  std::lock_guard guard(workers.lock);
  return workers.running;
}

}  // namespace quorvane
