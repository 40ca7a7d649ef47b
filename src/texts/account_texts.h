#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// The status texts of the login, the remembered account and the web login's session.
enum class AccountText {
  kLoggingIn,                // after the account's name
  kLoggedIn,                 // after the account's name
  kLoginFailed,              // after the account's name
  kLoginNotGbk,              // nothing was sent
  kAccountNotRemembered,     // after the account's name, before ok.ini and why
  kPasswordNotRemembered,    // no place for a sealing key
  kAccountCleared,           // 清除 done
  kAccountNotCleared,        // before ok.ini and why
  kWebLoggedIn,              // the web login's session taken
  kWebSessionNotRemembered,  // no place for a sealing key, or its file not written
  kWebLoginCancelled,        // the web login's window closed without a login
  kPasswordDamaged,          // the remembered password changed or cut short since it was sealed
};

// The text of `kind`, UTF-8.
std::string_view AccountTextOf(AccountText kind);

// "N个Cookie无法使用（…），已略过": the web login's cookies the engine could not take.
std::string CookiesLeftOutText(int count);

}  // namespace quorvane
