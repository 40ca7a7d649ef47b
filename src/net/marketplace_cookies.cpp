#include "net/marketplace_cookies.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>

#include "net/url_parts.h"

namespace quorvane {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

bool ReachesHost(const WebCookie& cookie, const std::string& host) {
  const std::string domain = Lower(cookie.domain);
  if (!domain.starts_with('.')) {
    return domain == host;
  }
  return host == domain.substr(1) || host.ends_with(domain);
}

}  // namespace

std::vector<WebCookie> MarketplaceCookies(const MarketHosts& market,
                                          const std::vector<WebCookie>& cookies) {
  const std::array<std::string, 3> hosts = {UrlHost(market.login), UrlHost(market.search),
                                            UrlHost(market.seller)};
  std::vector<WebCookie> kept;
  std::copy_if(
      cookies.begin(), cookies.end(), std::back_inserter(kept), [&](const WebCookie& cookie) {
        return std::any_of(hosts.begin(), hosts.end(),
                           [&](const std::string& host) { return ReachesHost(cookie, host); });
      });
  return kept;
}

}  // namespace quorvane
