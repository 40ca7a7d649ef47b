#pragma once

#include <functional>
#include <string_view>

#include "app/desktop_services.h"
#include "app/status_view.h"

namespace quorvane {

enum class Button {
  kLogin,     // 按钮2
  kListing,   // 按钮1
  kQueryRun,  // 按钮_开始查询
  kDelist,    // 按钮_下架选中宝贝
  kDelete,    // 按钮_删除选中宝贝
};

// The window as the application layer sees it: its status and progress, the desktop's services,
// and what only a window has: buttons to enable and a title for the account (the delete question
// is a DeleteQuestion of its own).
// The commands' inputs are the front end's to read and pass. Texts are GBK. Every call may come
// from any thread and is carried out on the UI thread while the caller waits (directly when
// already there).
class Window : public StatusView, public DesktopServices {
 public:
  // Sets every button to what `can_act` says of it, asked on the UI thread, so that of several
  // callers the last one's answer stands (ShowButtons).
  virtual void RefreshButtons(const std::function<bool(Button)>& can_act) = 0;
  // The seller account the requests are made as (GBK); empty when none is known.
  virtual void ShowAccount(std::string_view account) = 0;
};

}  // namespace quorvane
