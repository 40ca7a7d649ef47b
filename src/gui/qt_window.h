#pragma once

#include <QPointer>

#include "actions/delete_question.h"
#include "app/window.h"
#include "gui/main_window.h"
#include "gui/ui_thread_runner.h"

namespace quorvane {

// The core's Window and the delete question over the Qt window. Made on the UI thread; every call
// from another thread runs there while the caller waits. Once the window is gone, what would change
// it does nothing, so a late worker never touches a destroyed control.
class QtWindow final : public Window, public DeleteQuestion {
 public:
  explicit QtWindow(MainWindow& window);

  void RefreshButtons(const std::function<bool(Button)>& can_act) override;
  void SetStatusText(std::string_view text) override;
  // A modal question centred on the window, Cancel its default; closing it answers Cancel.
  bool ConfirmDelete(int count) override;
  bool OpenInBrowser(std::string_view address) override;
  // In the window's title: "Quorvane2.0 - <account>".
  void ShowAccount(std::string_view account) override;
  void ShowRunProgress(int checked, int total) override;

 private:
  UiThreadRunner ui_;
  QPointer<MainWindow> window_;
};

}  // namespace quorvane
