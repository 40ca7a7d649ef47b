#pragma once

#include <QPointer>

#include "app/window.h"
#include "gui/main_window.h"
#include "gui/ui_thread_runner.h"

namespace quorvane {

// The core's Window over the Qt window. Made on the UI thread; every call from another thread
// runs there while the caller waits. Once the window is gone, what would change it does nothing,
// so a late worker never touches a destroyed control.
class QtWindow final : public Window {
 public:
  explicit QtWindow(MainWindow& window);

  void SetEnabled(Button button, bool enabled) override;
  void SetStatusText(std::string_view text) override;
  // A modal question without owner window; closing it answers Cancel.
  bool ConfirmDelete() override;
  void OpenInBrowser(std::string_view address) override;
  void SetClipboard(std::string_view text) override;
  void ShowRunProgress(int checked, int total) override;

 private:
  UiThreadRunner ui_;
  QPointer<MainWindow> window_;
};

}  // namespace quorvane
