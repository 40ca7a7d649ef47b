#pragma once

#include <string>
#include <string_view>

#include "account/secret_text.h"
#include "app/session.h"
#include "outcome/result.h"

namespace quorvane {

// 登陆: starts one login attempt with `name` and `password` (GBK) on its own thread. Nothing is
// disabled, so a second click starts a second, independent attempt. UI thread.
void StartLogin(Session& context, std::string name, SecretText password);

// One login attempt (Login), its progress in the status line; a success forgets the form token
// of the login before and tells the window the account. Fails as Login does, or with ok.ini's
// failure (kWriteFailed or kUnreadable) when the login succeeded but the account could not be
// remembered (said in the status line: the next start would otherwise take the account
// remembered before for this one).
Status SessionLogin(Session& context, std::string_view name, std::string_view password);

// 清除: ForgetAccount, and the status line says whether it was; the front end empties its login
// box. UI thread.
void ClearRememberedAccount(Session& context);

}  // namespace quorvane
