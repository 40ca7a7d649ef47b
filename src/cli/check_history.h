#pragma once

#include <memory>

#include "history/history_recorder.h"
#include "history/history_store.h"

namespace quorvane {

// The history a check records its verdicts into, with the recorder its session is given; both
// empty, after a message on standard error, when the history cannot be opened (the check goes on
// without it). Made before the session, so that it outlives the session's workers.
struct CheckHistory {
  std::unique_ptr<HistoryStore> store;
  std::unique_ptr<HistoryRecorder> recorder;
};

CheckHistory OpenCheckHistory();

}  // namespace quorvane
