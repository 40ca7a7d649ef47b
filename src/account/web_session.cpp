#include "account/web_session.h"

#include "account/remembered_session.h"
#include "net/marketplace_cookies.h"

namespace quorvane {

WebSessionTaken TakeWebSession(HttpClient& http, UserVault& vault,
                               const std::vector<WebCookie>& cookies) {
  const std::vector<WebCookie> kept = MarketplaceCookies(http.Hosts(), cookies);
  WebSessionTaken taken{.left_out = http.AddCookies(kept)};
  taken.remembered = RememberSession(vault, kept);
  return taken;
}

std::optional<int> TakeRememberedSession(HttpClient& http, UserVault& vault) {
  const std::optional<std::vector<WebCookie>> cookies = LoadRememberedSession(vault);
  if (!cookies) {
    return std::nullopt;
  }
  return http.AddCookies(*cookies);
}

}  // namespace quorvane
