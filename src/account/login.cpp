#include "account/login.h"

#include <string>

#include "account/password_protection.h"
#include "app/status_line.h"
#include "app/worker_threads.h"
#include "net/endpoints.h"
#include "net/gbk_literal.h"
#include "net/http_request.h"
#include "net/text_ops.h"

namespace quorvane {
namespace {

inline const GbkLiteral kLoggingIn{" 正在登陆..."};
inline const GbkLiteral kLoggedIn{" 登陆成功..."};
inline const GbkLiteral kLoginFailed{" 登陆失败..."};
inline const GbkLiteral kAccountCleared{"已清除帐号记录..."};
constexpr std::string_view kLoggedInMark = "menu-bd-panel";

}  // namespace

void StartLogin(AppContext& context) {
  StartWorker([&context] { LoginWorker(context); });
}

bool LoginWorker(AppContext& context) {
  Window& window = context.window;
  const std::string name = window.Text(EditBox::kUser);
  const std::string password = window.Text(EditBox::kPassword);
  StatusLine(window, name + kLoggingIn.gbk());
  if (!LoginRequest(window, name, password)) {
    StatusLine(window, name + kLoginFailed.gbk());
    return false;
  }
  StatusLine(window, name + kLoggedIn.gbk());
  context.settings.WriteSetting(kSettingsSection, "name", name);
  context.settings.WriteSetting(kSettingsSection, "pass", ProtectPassword(password));
  return true;
}

bool LoginRequest(Window& window, std::string_view name, std::string_view password) {
  const std::string url = LoginHost() +
                          "/member/login.jhtml?TPL_username=" + PercentEncodeAll(name) +
                          "&TPL_password=" + PercentEncodeAll(password) +
                          "&action=Authenticator&event_submit_do_login=anything";
  const HttpReply reply = HttpExchange(url);
  window.SetClipboard(reply.body);
  // A page that never ended, or broke off, is no answer, whatever its first bytes said.
  return !reply.transport_failed && ContainsMarker(reply.body, kLoggedInMark);
}

void ClearRememberedAccount(AppContext& context) {
  context.settings.WriteSetting(kSettingsSection, "name", "");
  context.settings.WriteSetting(kSettingsSection, "pass", "");
  context.window.SetText(EditBox::kUser, "");
  context.window.SetText(EditBox::kPassword, "");
  StatusLine(context.window, kAccountCleared);
}

}  // namespace quorvane
