#pragma once

#include <string_view>

namespace quorvane {

// Where a front end shows the status line and a run's progress: the window's status panel and
// progress bar, or the terminal's standard error. Texts are GBK. Every call may come from any
// thread; the window carries it out on the UI thread while the caller waits (directly when already
// there).
class StatusView {
 public:
  virtual ~StatusView() = default;

  // Replaces the whole text of the status panel (StatusLine builds it).
  virtual void SetStatusText(std::string_view text) = 0;
  // A query run's progress: `checked` of the `total` rows it is checking have their verdict.
  // A total of 0 means no run is active and hides the progress.
  virtual void ShowRunProgress(int checked, int total) = 0;
};

}  // namespace quorvane
