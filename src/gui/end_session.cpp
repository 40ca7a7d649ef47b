#include "gui/end_session.h"

#include <QCoreApplication>
#include <chrono>

namespace quorvane {

void EndSession(Session& context) {
  constexpr std::chrono::milliseconds kServeInterval{10};
  context.http.Stop();
  while (!context.workers.WaitUntilIdleFor(kServeInterval)) {
    QCoreApplication::processEvents();
  }
}

}  // namespace quorvane
