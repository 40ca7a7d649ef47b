#include "app/worker_pool.h"

#include <system_error>
#include <utility>

namespace quorvane {

WorkerPool::~WorkerPool() {
  {
    std::lock_guard guard(lock_);
    ending_ = true;
  }
  queued_.notify_all();
  // No thread is added from here on, so the threads can be joined without the lock; each leaves
  // only once the queue is empty.
  threads_.clear();
}

void WorkerPool::Start(std::function<void()> work) {
  std::unique_lock guard(lock_);
  ++unfinished_;
  queue_.push_back(std::move(work));
  if (free_threads_ > static_cast<int>(queue_.size()) - 1 || ThreadFor(guard)) {
    guard.unlock();
    queued_.notify_one();
    return;
  }
  // Late rather than never: nobody else would take it.
  std::function<void()> mine = std::move(queue_.back());
  queue_.pop_back();
  guard.unlock();
  mine();
  guard.lock();
  if (--unfinished_ == 0) {
    idle_.notify_all();
  }
}

bool WorkerPool::ThreadFor(std::unique_lock<std::mutex>& /*guard*/) {
  // The pool's end joins the threads there are without the lock: none may be added meanwhile.
  if (ending_) {
    return false;
  }
  if (static_cast<int>(threads_.size()) >= kMaxThreads) {
    return true;  // every thread there may be is busy: the first one free takes it
  }
  try {
    threads_.emplace_back([this] { Serve(); });
  } catch (const std::system_error&) {
    // The threads there are may all be waiting for this very work (a run for its checks).
    return false;
  }
  return true;
}

void WorkerPool::Serve() {
  std::unique_lock guard(lock_);
  for (;;) {
    ++free_threads_;
    queued_.wait(guard, [this] { return !queue_.empty() || ending_; });
    --free_threads_;
    if (queue_.empty()) {
      return;  // ending, with nothing left to do
    }
    std::function<void()> work = std::move(queue_.front());
    queue_.pop_front();
    guard.unlock();
    work();
    work = nullptr;  // what it holds goes before the pool may count it done
    guard.lock();
    if (--unfinished_ == 0) {
      idle_.notify_all();
    }
  }
}

void WorkerPool::WaitUntilIdle() {
  std::unique_lock guard(lock_);
  idle_.wait(guard, [this] { return unfinished_ == 0; });
}

bool WorkerPool::WaitUntilIdleFor(std::chrono::milliseconds limit) {
  std::unique_lock guard(lock_);
  return idle_.wait_for(guard, limit, [this] { return unfinished_ == 0; });
}

}  // namespace quorvane
