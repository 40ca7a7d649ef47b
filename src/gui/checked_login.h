#pragma once

#include "app/session.h"
#include "gui/main_window.h"

namespace quorvane {

// 登陆 in the window. The name and the password reach the marketplace in GBK: when either box
// holds a character GBK has no form for, the status line says so and nothing is sent; otherwise
// the login starts as StartLogin does. UI thread.
void StartCheckedLogin(MainWindow& window, Session& context);

}  // namespace quorvane
