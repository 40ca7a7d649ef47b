#pragma once

#include <functional>
#include <string_view>

namespace quorvane {

enum class Button {
  kLogin,     // 按钮2
  kListing,   // 按钮1
  kQueryRun,  // 按钮_开始查询
  kDelist,    // 按钮_下架选中宝贝
  kDelete,    // 按钮_删除选中宝贝
};

// What the core commands need of the window: status and progress, opening an address, the account
// logged in and enabling buttons. The commands' inputs are the front end's to read and pass. Texts
// are GBK. Every call may come from any thread and is carried out on the UI thread while the caller
// waits (directly when already there).
class Window {
 public:
  virtual ~Window() = default;

  // Sets every button to what `can_act` says of it, asked on the UI thread, so that of several
  // callers the last one's answer stands (ShowButtons).
  virtual void RefreshButtons(const std::function<bool(Button)>& can_act) = 0;
  // Replaces the whole text of the status panel (StatusLine builds it).
  virtual void SetStatusText(std::string_view text) = 0;
  // False when no browser could be handed the address.
  virtual bool OpenInBrowser(std::string_view address) = 0;
  // The seller account the requests are made as (GBK); empty when none is known.
  virtual void ShowAccount(std::string_view account) = 0;
  // A query run's progress: `checked` of the `total` rows it is checking have their verdict.
  // A total of 0 means no run is active and hides the progress.
  virtual void ShowRunProgress(int checked, int total) = 0;
};

}  // namespace quorvane
