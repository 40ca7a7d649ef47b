#include "account/login.h"

#include <string>

#include "account/secret_text.h"
#include "account/web_login_goal.h"
#include "net/page_exchange.h"
#include "settings/session_file.h"
#include "settings/settings_keys.h"
#include "text/marker_search.h"
#include "text/text_ops.h"

namespace quorvane {

Result<Account> Login(HttpClient& http, SettingsFile& settings, UserVault& vault,
                      std::string_view name, std::string_view password, LoginProgress& progress) {
  progress.Sending();
  if (Status sent = LoginRequest(http, name, password); !sent) {
    return sent.error();
  }
  progress.LoggedIn();
  Account account{.name = std::string(name)};
  const std::string stored = vault.Protect(password);
  account.password_sealed = !stored.empty();
  account.remembered = settings.WriteSettings(
      kSettingsSection, {{kUserNameKey, account.name}, {kPasswordKey, stored}});
  return account;
}

Status LoginRequest(HttpClient& http, std::string_view name, std::string_view password) {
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
  // A page that never ended or broke off, or an error page, is no answer, whatever it said; a
  // whole one without the logged-in page's mark is the marketplace refusing the login.
  const Result<HttpReply> reply = ExchangePage(
      http,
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

Status ForgetAccount(SettingsFile& settings) {
  const Status cleared =
      settings.WriteSettings(kSettingsSection, {{kUserNameKey, ""}, {kPasswordKey, ""}});
  ForgetRememberedSession();
  return cleared;
}

}  // namespace quorvane
