#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace quorvane {

// Long work (a listing, a login, a query run, each check) runs on one of a fixed number of threads
// the pool owns, made as the work first needs them and kept for the next work; what finds every
// thread busy waits in the queue for the first one free. A query run and its ten checks fit at
// once with room to spare, so the run's pacing never waits for a thread.
//
// The pool's end lets every work queued or running finish, then joins the threads, so none
// outlives what it works on. It does not drop queued work: a check is counted in the tally when it
// is queued and its run waits for it. What stops the work is the client's stop, which whoever ends
// the pool first makes (the window's closing, the session's end): every request then ends as
// cancelled at once and a run starts nothing more, so what is left finishes in no time.
class WorkerPool {
 public:
  static constexpr int kMaxThreads = 16;

  WorkerPool() = default;
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Queues `work` for a thread of the pool. Any thread, a worker of the pool included. When no
  // thread is free and none can be made (the system gives none, or the pool is ending), the work
  // is done on the caller's thread before this returns.
  void Start(std::function<void()> work);
  // Waits until every work started has ended (the terminal, before it prints its list).
  void WaitUntilIdle();
  // The same, for at most `limit`; true when idle.
  bool WaitUntilIdleFor(std::chrono::milliseconds limit);

 private:
  // A thread's life: the queue's work, one after another, until the pool ends with none left.
  void Serve();
  // With lock_ held: a thread for the work just queued, when none is free (or a busy one, when
  // the pool has all the threads it may have); false when there is none to be had.
  bool ThreadFor(std::unique_lock<std::mutex>& guard);

  std::mutex lock_;
  std::condition_variable queued_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> queue_;
  int unfinished_ = 0;    // work queued or running
  int free_threads_ = 0;  // threads waiting for work
  bool ending_ = false;
  std::vector<std::jthread> threads_;  // grows only while not ending
};

}  // namespace quorvane
