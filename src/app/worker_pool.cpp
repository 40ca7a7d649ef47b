#include "app/worker_pool.h"

#include <algorithm>

namespace quorvane {

WorkerPool::~WorkerPool() {
  // A worker may start another one meanwhile (a run starting its checks): those are joined too.
  for (;;) {
    std::list<std::jthread> threads;
    {
      std::lock_guard guard(lock_);
      if (threads_.empty()) {
        return;
      }
      threads.swap(threads_);
    }
    for (std::jthread& thread : threads) {
      thread.request_stop();
    }
    threads.clear();
  }
}

void WorkerPool::Start(std::function<void()> work) {
  std::unique_lock guard(lock_);
  JoinFinished(guard);
  ++running_;
  threads_.emplace_back([this, work = std::move(work)] {
    work();
    std::lock_guard done(lock_);
    finished_.push_back(std::this_thread::get_id());
    if (--running_ == 0) {
      idle_.notify_all();
    }
  });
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
  std::list<std::jthread> ended;
  for (auto thread = threads_.begin(); thread != threads_.end();) {
    const auto next = std::next(thread);
    if (std::find(finished_.begin(), finished_.end(), thread->get_id()) != finished_.end()) {
      ended.splice(ended.end(), threads_, thread);
    }
    thread = next;
  }
  finished_.clear();
  guard.unlock();
  ended.clear();  // each has only its last lock release left to do
  guard.lock();
}

}  // namespace quorvane
