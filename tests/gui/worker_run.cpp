#include "worker_run.h"

#include <QEventLoop>
#include <QMetaObject>
#include <atomic>
#include <thread>
#include <vector>

namespace quorvane::test {

void RunOnWorkers(int threads, const std::function<void(int)>& work) {
  QEventLoop loop;
  std::atomic<int> running{threads};
  std::vector<std::thread> workers;
  for (int index = 0; index < threads; ++index) {
    workers.emplace_back([&, index] {
      work(index);
      if (--running == 0) {
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
      }
    });
  }
  loop.exec();
  for (std::thread& worker : workers) {
    worker.join();
  }
}

}  // namespace quorvane::test
