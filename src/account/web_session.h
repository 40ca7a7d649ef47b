#pragma once

#include <vector>

#include "app/session.h"
#include "net/web_cookie.h"

namespace quorvane {

// The session of a login made in the web login window: its cookies for the marketplace's own
// hosts go into the session's cookie store, so that every later request is made in it, and are
// remembered sealed for the next start and for the terminal. The status line then says
// "网页登陆成功...", or, when they could not be remembered, that too. Any thread.
void AdoptWebSession(Session& context, const std::vector<WebCookie>& cookies);

// Loads the remembered session into the session's cookie store; false when none is remembered.
bool RestoreRememberedSession(Session& context);

// Forgets the remembered session (清除). Its cookies stay in the store, as the login's do.
void ForgetWebSession(Session& context);

}  // namespace quorvane
