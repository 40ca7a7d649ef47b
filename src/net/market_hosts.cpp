#include "net/market_hosts.h"

#include <cstdlib>

#include "net/host_setting.h"

namespace quorvane {

MarketHosts MarketHostsFromSettings(const char* login, const char* search, const char* seller) {
  const auto host = [](const char* setting, std::string_view fallback) {
    return HostFromSetting(setting != nullptr ? setting : "", fallback);
  };
  return {host(login, "https://login.taobao.com"), host(search, "https://s.taobao.com"),
          host(seller, "https://sell.taobao.com")};
}

MarketHosts MarketHostsFromEnvironment() {
  return MarketHostsFromSettings(std::getenv("QUORVANE_LOGIN_HOST"),
                                 std::getenv("QUORVANE_SEARCH_HOST"),
                                 std::getenv("QUORVANE_SELLER_HOST"));
}

}  // namespace quorvane
