#include "account/web_session.h"

#include <optional>

#include "account/remembered_session.h"
#include "app/status_line.h"
#include "net/marketplace_cookies.h"
#include "text/gbk_literal.h"

namespace quorvane {
namespace {

inline const GbkLiteral kWebLoggedIn{"网页登陆成功..."};
inline const GbkLiteral kSessionNotRemembered{
    "未能记住网页登陆：没有可保存密钥的地方，下次需重新登陆..."};

}  // namespace

void AdoptWebSession(Session& context, const std::vector<WebCookie>& cookies) {
  const std::vector<WebCookie> kept = MarketplaceCookies(context.http.Hosts(), cookies);
  context.http.AddCookies(kept);
  context.web_session = true;
  context.seller_token.Forget();
  StatusLine(context.window, kWebLoggedIn);
  if (!RememberSession(context.vault, kept)) {
    StatusLine(context.window, kSessionNotRemembered);
  }
}

bool RestoreRememberedSession(Session& context) {
  const std::optional<std::vector<WebCookie>> cookies = LoadRememberedSession(context.vault);
  if (!cookies) {
    return false;
  }
  context.http.AddCookies(*cookies);
  context.web_session = true;
  return true;
}

void ForgetWebSession(Session& context) {
  ForgetRememberedSession();
  context.web_session = false;
}

}  // namespace quorvane
