#pragma once

#include <chrono>

#include "app/session.h"
#include "gui/web_login_window.h"

namespace quorvane {

// 网页登陆: opens the web login window, or brings the open one to the front. A login that ends
// on a seller-centre page (or the logged-in marker) hands its cookies to AdoptWebSession on a
// worker, which may wait for the Secret Service to seal them; a window closed or timed out says
// "网页登陆已取消..." and changes nothing. The window, for a caller that drives it. UI thread.
WebLoginWindow* OpenWebLogin(
    Session& context, std::chrono::milliseconds time_limit = WebLoginWindow::kDefaultTimeLimit);

}  // namespace quorvane
