#include "app/session_login.h"

#include <memory>
#include <utility>

#include "account/login.h"
#include "app/button_states.h"
#include "app/settings_write_said.h"
#include "app/status_line.h"
#include "text/gbk_codec.h"
#include "texts/account_texts.h"

namespace quorvane {
namespace {

std::string Text(AccountText kind) {
  return Utf8ToGbk(AccountTextOf(kind));
}

// The login's steps in the status line, each after the account's name.
class StatusLineLogin final : public LoginProgress {
 public:
  StatusLineLogin(Session& context, std::string_view name) : context_(context), name_(name) {}

  void Sending() override { StatusLine(context_.window, name_ + Text(AccountText::kLoggingIn)); }
  void LoggedIn() override {
    StatusLine(context_.window, name_ + Text(AccountText::kLoggedIn));
    context_.seller_token.Forget();
    KnowSellerAccount(context_, name_);
  }

 private:
  Session& context_;
  const std::string name_;
};

}  // namespace

void StartLogin(Session& context, std::string name, SecretText password) {
  // The worker owns the password from here; what it leaves behind is wiped with it.
  auto held = std::make_shared<SecretText>(std::move(password.get()));
  context.workers.Start(
      [&context, name = std::move(name), held] { SessionLogin(context, name, *held); });
}

Status SessionLogin(Session& context, std::string_view name, std::string_view password) {
  StatusLineLogin progress(context, name);
  const Result<Account> account =
      Login(context.http, context.settings, context.vault, name, password, progress);
  if (!account) {
    StatusLine(context.window, std::string(name) + Text(AccountText::kLoginFailed));
    return account.error();
  }
  if (!SaidIfNotWritten(context.window, account->name + Text(AccountText::kAccountNotRemembered),
                        account->remembered)) {
    // Logged in, but the next start would take the account remembered before for this one.
    return account->remembered;
  }
  if (!account->password_sealed) {
    StatusLine(context.window, Text(AccountText::kPasswordNotRemembered));
  }
  return std::monostate{};
}

void ClearRememberedAccount(Session& context) {
  const Status cleared = ForgetAccount(context.settings);
  context.web_session = false;
  if (SaidIfNotWritten(context.window, Text(AccountText::kAccountNotCleared), cleared)) {
    StatusLine(context.window, Text(AccountText::kAccountCleared));
  }
}

}  // namespace quorvane
