#pragma once

#include "check/run_summary.h"

namespace quorvane {

// What a query run tells whoever started it while it runs; every call comes from the run's thread.
class RunProgress {
 public:
  virtual ~RunProgress() = default;

  // `checked` of the run's `total` due rows have their verdict (said whenever that changed).
  virtual void Checked(int checked, int total) = 0;
  // The run starts no further check, for `why`; it still waits for the checks under way.
  virtual void Stopping(RunStop why) = 0;
};

}  // namespace quorvane
