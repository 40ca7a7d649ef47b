#pragma once

#include <string_view>

#include "account/account.h"
#include "account/login_progress.h"
#include "account/user_vault.h"
#include "net/http_client.h"
#include "outcome/result.h"
#include "settings/settings.h"

namespace quorvane {

// One login attempt with `name` and `password` (GBK). Fails as LoginRequest does. Only a success
// remembers the account: the name and the password sealed by `vault` go into ok.ini in one write,
// so that no crash and no other login in between ever leaves this name with another account's
// password; a password that cannot be sealed is not remembered, and the name then goes with no
// password at all. The password is never kept in clear. Any thread.
Result<Account> Login(HttpClient& http, SettingsFile& settings, UserVault& vault,
                      std::string_view name, std::string_view password, LoginProgress& progress);

// Sends the login; its reply goes nowhere else (not to the clipboard). Done when the
// marketplace answered, whole, with its logged-in page; its cookies then stay in the client's
// store. Fails in transport, with another status than 200, or as logged out when the page is
// not the logged-in one (the login was refused).
Status LoginRequest(HttpClient& http, std::string_view name, std::string_view password);

// 清除: forgets the remembered account (both keys kept, with empty values) and the remembered
// web session. The login cookies stay: a logged-in seller stays logged in. Fails as ok.ini's
// write does (kWriteFailed, kUnreadable).
Status ForgetAccount(SettingsFile& settings);

}  // namespace quorvane
