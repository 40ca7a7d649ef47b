#include "gui/ui_thread_runner.h"

#include <QMetaObject>
#include <QThread>
#include <utility>

namespace quorvane {

void UiThreadRunner::Run(const std::function<void()>& work) {
  if (QThread::currentThread() == anchor_.thread()) {
    work();
    return;
  }
  // Should the call never be delivered, Qt still releases the waiting caller when it drops the
  // event; the result then stays at its default.
  QMetaObject::invokeMethod(&anchor_, work, Qt::BlockingQueuedConnection);
}

void UiThreadRunner::Post(std::function<void()> work) {
  if (QThread::currentThread() == anchor_.thread()) {
    work();
    return;
  }
  QMetaObject::invokeMethod(&anchor_, std::move(work), Qt::QueuedConnection);
}

}  // namespace quorvane
