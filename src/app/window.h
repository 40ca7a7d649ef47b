#pragma once

#include <string_view>

namespace quorvane {

enum class Button {
  kLogin,     // 按钮2
  kListing,   // 按钮1
  kQueryRun,  // 按钮_开始查询
  kDelist,    // 按钮_下架选中宝贝
  kDelete,    // 按钮_删除选中宝贝
};

// What the core commands need of the window: status and progress, the delete question, opening
// an address, the clipboard and enabling buttons. The commands' inputs are the front end's to
// read and pass. Texts are GBK. Every call may come from any thread and is carried out on the UI
// thread while the caller waits (directly when already there).
class Window {
 public:
  virtual ~Window() = default;

  virtual void SetEnabled(Button button, bool enabled) = 0;
  // Replaces the whole text of the status panel (StatusLine builds it).
  virtual void SetStatusText(std::string_view text) = 0;
  // The modal delete question; true for OK.
  virtual bool ConfirmDelete() = 0;
  virtual void OpenInBrowser(std::string_view address) = 0;
  virtual void SetClipboard(std::string_view text) = 0;
  // A query run's progress: `checked` of the `total` rows it is checking have their verdict.
  // A total of 0 means no run is active and hides the progress.
  virtual void ShowRunProgress(int checked, int total) = 0;
};

}  // namespace quorvane
