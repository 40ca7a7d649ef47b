#pragma once

#include <vector>

#include "app/session.h"
#include "net/web_cookie.h"

namespace quorvane {

// TakeWebSession for the session: its requests are then made in the web login's session, the
// form token of the login before is forgotten, and the status line says "网页登陆成功...", how
// many cookies were left out when any were, and when the session could not be remembered, that
// too. Any thread.
void AdoptWebSession(Session& context, const std::vector<WebCookie>& cookies);

// TakeRememberedSession for the session; false when none is remembered.
bool RestoreRememberedSession(Session& context);

// Forgets the remembered session (清除). Its cookies stay in the store, as the login's do.
void ForgetWebSession(Session& context);

}  // namespace quorvane
