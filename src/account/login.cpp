#include "account/login.h"

#include <memory>
#include <string>
#include <utility>

#include "account/secret_text.h"
#include "account/user_vault.h"
#include "account/web_login_goal.h"
#include "account/web_session.h"
#include "app/button_states.h"
#include "app/settings_write_said.h"
#include "app/status_line.h"
#include "net/page_exchange.h"
#include "settings/settings_keys.h"
#include "text/gbk_literal.h"
#include "text/marker_search.h"
#include "text/text_ops.h"

namespace quorvane {
namespace {

inline const GbkLiteral kLoggingIn{" 正在登陆..."};
inline const GbkLiteral kLoggedIn{" 登陆成功..."};
inline const GbkLiteral kLoginFailed{" 登陆失败..."};
inline const GbkLiteral kAccountCleared{"已清除帐号记录..."};
inline const GbkLiteral kAccountNotRemembered{" 登陆成功，但未能记住帐号："};
inline const GbkLiteral kAccountNotCleared{"未能清除帐号记录："};
inline const GbkLiteral kPasswordNotRemembered{
    "未能记住密码：没有可保存密钥的地方，下次登陆需重新输入密码..."};

}  // namespace

void StartLogin(Session& context, std::string name, SecretText password) {
  // The worker owns the password from here; what it leaves behind is wiped with it.
  auto held = std::make_shared<SecretText>(std::move(password.get()));
  context.workers.Start([&context, name = std::move(name), held] { Login(context, name, *held); });
}

Status Login(Session& context, std::string_view name, std::string_view password) {
  StatusView& window = context.window;
  const std::string shown(name);
  StatusLine(window, shown + kLoggingIn.gbk());
  Status sent = LoginRequest(context, name, password);
  if (!sent) {
    StatusLine(window, shown + kLoginFailed.gbk());
    return sent;
  }
  StatusLine(window, shown + kLoggedIn.gbk());
  context.seller_token.Forget();
  KnowSellerAccount(context, shown);
  // One write for both, so that no crash and no other login in between ever leaves this name
  // with another account's password. A password that cannot be sealed is not remembered: the
  // name then goes with no password at all.
  const std::string stored = context.vault.Protect(password);
  const Status remembered = context.settings.WriteSettings(
      kSettingsSection, {{kUserNameKey, shown}, {kPasswordKey, stored}});
  if (!SaidIfNotWritten(window, shown + kAccountNotRemembered.gbk(), remembered)) {
    // Logged in, but the next start would take the account remembered before for this one.
    return remembered;
  }
  if (stored.empty()) {
    StatusLine(window, kPasswordNotRemembered);
  }
  return sent;
}

Status LoginRequest(Session& context, std::string_view name, std::string_view password) {
  const SecretText encoded(PercentEncodeAll(password));
  const std::string_view before_name = "/member/login.jhtml?TPL_username=";
  const std::string_view before_password = "&TPL_password=";
  const std::string_view rest = "&action=Authenticator&event_submit_do_login=anything";
  const std::string& host = context.http.Hosts().login;
  const std::string encoded_name = PercentEncodeAll(name);
  // Made in one piece of memory, so no half-built copy of the password is left behind.
  SecretText url;
  url.get().reserve(host.size() + before_name.size() + encoded_name.size() +
                    before_password.size() + encoded.get().size() + rest.size());
  url.get().append(host).append(before_name).append(encoded_name).append(before_password);
  url.get().append(encoded.get()).append(rest);
  // A page that never ended or broke off, or an error page, is no answer, whatever it said; a
  // whole one without the logged-in page's mark is the marketplace refusing the login.
  const Result<HttpReply> reply = ExchangePage(
      context.http,
      {.url = url.get(),
       .origin = OriginRule::kAnyOrigin,
       .evidence = [](std::string_view body) { return ContainsMarker(body, kLoggedInMarker); },
       .what = "the login's answer"});
  if (!reply) {
    if (reply.error().kind == Failure::Kind::kNotThePage) {
      return Failure{Failure::Kind::kLoggedOut, "the marketplace refused the login"};
    }
    return reply.error();
  }
  return std::monostate{};
}

void ClearRememberedAccount(Session& context) {
  const Status cleared =
      context.settings.WriteSettings(kSettingsSection, {{kUserNameKey, ""}, {kPasswordKey, ""}});
  ForgetWebSession(context);
  if (SaidIfNotWritten(context.window, kAccountNotCleared, cleared)) {
    StatusLine(context.window, kAccountCleared);
  }
}

}  // namespace quorvane
