#include "app/worker_pool.h"

#include <system_error>

namespace quorvane {

WorkerPool::~WorkerPool() {
  // A worker may start another one meanwhile (a run starting its checks): those are joined too.
  for (;;) {
    std::list<Worker> workers;
    {
      std::lock_guard guard(lock_);
      if (workers_.empty()) {
        return;
      }
      workers.swap(workers_);
    }
    for (Worker& worker : workers) {
      worker.thread.request_stop();
    }
    workers.clear();
  }
}

void WorkerPool::Start(std::function<void()> work) {
  std::unique_lock guard(lock_);
  JoinFinished(guard);
  ++running_;
  Worker& worker = workers_.emplace_back();
  try {
    // The thread's last step waits for the lock this call holds, so `worker` is in place by then.
    // It runs a copy: a thread that cannot be made takes its copy with it, and `work` is left.
    worker.thread = std::jthread([this, &worker, work] {
      work();
      std::lock_guard done(lock_);
      worker.done = true;
      if (--running_ == 0) {
        idle_.notify_all();
      }
    });
  } catch (const std::system_error&) {
    // No thread to be had: the work is done here, late rather than never.
    workers_.pop_back();
    --running_;
    guard.unlock();
    work();
  }
}

void WorkerPool::WaitUntilIdle() {
  std::unique_lock guard(lock_);
  idle_.wait(guard, [this] { return running_ == 0; });
  JoinFinished(guard);
}

bool WorkerPool::WaitUntilIdleFor(std::chrono::milliseconds limit) {
  std::unique_lock guard(lock_);
  const bool idle = idle_.wait_for(guard, limit, [this] { return running_ == 0; });
  JoinFinished(guard);
  return idle;
}

void WorkerPool::JoinFinished(std::unique_lock<std::mutex>& guard) {
  std::list<Worker> ended;
  for (auto worker = workers_.begin(); worker != workers_.end();) {
    const auto next = std::next(worker);
    if (worker->done) {
      ended.splice(ended.end(), workers_, worker);
    }
    worker = next;
  }
  guard.unlock();
  ended.clear();  // each has only its last lock release left to do
  guard.lock();
}

}  // namespace quorvane
