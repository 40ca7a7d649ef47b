#include "account/login.h"

#include <string>

#include "account/secret_text.h"
#include "account/user_vault.h"
#include "account/web_login_goal.h"
#include "account/web_session.h"
#include "app/status_line.h"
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
inline const GbkLiteral kPasswordNotRemembered{
    "未能记住密码：没有可保存密钥的地方，下次登陆需重新输入密码..."};

}  // namespace

void StartLogin(AppContext& context) {
  context.workers.Start([&context] { LoginWorker(context); });
}

bool LoginWorker(AppContext& context) {
  Window& window = context.window;
  const std::string name = window.Text(EditBox::kUser);
  const SecretText password(window.Text(EditBox::kPassword));
  StatusLine(window, name + kLoggingIn.gbk());
  if (!LoginRequest(window, context.http, name, password)) {
    StatusLine(window, name + kLoginFailed.gbk());
    return false;
  }
  StatusLine(window, name + kLoggedIn.gbk());
  // One write for both, so that no crash and no other login in between ever leaves this name
  // with another account's password. A password that cannot be sealed is not remembered: the
  // name then goes with no password at all.
  const std::string stored = context.vault.Protect(password);
  context.settings.WriteSettings(kSettingsSection, {{kUserNameKey, name}, {kPasswordKey, stored}});
  if (stored.empty()) {
    StatusLine(window, kPasswordNotRemembered);
  }
  return true;
}

bool LoginRequest(Window& window, HttpClient& http, std::string_view name,
                  std::string_view password) {
  const SecretText encoded(PercentEncodeAll(password));
  const std::string_view before_name = "/member/login.jhtml?TPL_username=";
  const std::string_view before_password = "&TPL_password=";
  const std::string_view rest = "&action=Authenticator&event_submit_do_login=anything";
  const std::string& host = http.Hosts().login;
  const std::string encoded_name = PercentEncodeAll(name);
  // Made in one piece of memory, so no half-built copy of the password is left behind.
  SecretText url;
  url.get().reserve(host.size() + before_name.size() + encoded_name.size() +
                    before_password.size() + encoded.get().size() + rest.size());
  url.get().append(host).append(before_name).append(encoded_name).append(before_password);
  url.get().append(encoded.get()).append(rest);
  const HttpReply reply = http.Exchange(url);
  window.SetClipboard(reply.body);
  // A page that never ended or broke off, or an error page, is no answer, whatever it said.
  return !reply.transport_failed && reply.status == 200 &&
         ContainsMarker(reply.body, kLoggedInMarker);
}

void ClearRememberedAccount(AppContext& context) {
  context.settings.WriteSettings(kSettingsSection, {{kUserNameKey, ""}, {kPasswordKey, ""}});
  ForgetWebSession(context);
  context.window.SetText(EditBox::kUser, "");
  context.window.SetText(EditBox::kPassword, "");
  StatusLine(context.window, kAccountCleared);
}

}  // namespace quorvane
