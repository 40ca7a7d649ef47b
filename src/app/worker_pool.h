#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

namespace quorvane {

// Long work (a listing, a login, a query run, each check) runs on a thread of its own, a
// std::jthread the pool owns. The pool joins every one of them when it ends, so none outlives
// what it works on; whoever ends it first asks the work to stop (its requests, above all).
class WorkerPool {
 public:
  WorkerPool() = default;
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Runs `work` on a new thread. Any thread, a worker of the pool included. When the system gives
  // no thread, the work is done on the caller's thread before this returns.
  void Start(std::function<void()> work);
  // Waits until every work started has ended (the terminal, before it prints its list).
  void WaitUntilIdle();
  // The same, for at most `limit`; true when idle.
  bool WaitUntilIdleFor(std::chrono::milliseconds limit);

 private:
  // Joins the threads whose work has ended (never the caller's own, whose work goes on).
  void JoinFinished(std::unique_lock<std::mutex>& guard);

  struct Worker {
    std::jthread thread;
    bool done = false;  // its work has returned: joining it waits for nothing
  };

  std::mutex lock_;
  std::condition_variable idle_;
  int running_ = 0;
  std::list<Worker> workers_;  // a node stays put while its thread runs
};

}  // namespace quorvane
