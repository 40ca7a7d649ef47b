#include "account/web_login_goal.h"

#include "net/url_origin.h"
#include "net/url_parts.h"

namespace quorvane {
namespace {

constexpr std::string_view kLoginPath = "/member/login.jhtml";

}  // namespace

std::string WebLoginAddress(const MarketHosts& hosts) {
  return hosts.login + std::string(kLoginPath);
}

bool IsSellerCentrePage(const MarketHosts& hosts, std::string_view url) {
  if (!SameOrigin(url, hosts.seller)) {
    return false;
  }
  const std::string path = UrlPath(url);
  const bool login_page = SameOrigin(url, hosts.login) &&
                          std::string_view(path).substr(0, path.find('?')) == kLoginPath;
  return !login_page;
}

}  // namespace quorvane
