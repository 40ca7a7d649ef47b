#pragma once

#include <string>

namespace quorvane {

// Base addresses (scheme and host, no trailing "/") of the marketplace's three hosts.
struct MarketHosts {
  std::string login;
  std::string search;
  std::string seller;

  bool operator==(const MarketHosts&) const = default;
};

// The hosts as set: each through HostFromSetting, a missing or empty setting giving the
// marketplace's own host over https.
MarketHosts MarketHostsFromSettings(const char* login, const char* search, const char* seller);

// The hosts QUORVANE_LOGIN_HOST, QUORVANE_SEARCH_HOST and QUORVANE_SELLER_HOST name; main() reads
// them once and hands the value to its session.
MarketHosts MarketHostsFromEnvironment();

}  // namespace quorvane
