#include "net/market_hosts.h"

#include <gtest/gtest.h>

#include "net/host_setting.h"
#include "net/http_client.h"

namespace quorvane {
namespace {

struct HostCase {
  const char* setting;
  const char* expected;
};

TEST(HostFromSetting, AddsTheSchemeAndDropsTrailingSlashes) {
  const HostCase cases[] = {
      {"", "https://fallback.example"},
      {"127.0.0.1:8080", "http://127.0.0.1:8080"},
      {"127.0.0.1:8080/", "http://127.0.0.1:8080"},
      {"http://localhost//", "http://localhost"},
      {"HTTPS://Login.Example", "HTTPS://Login.Example"},
      {"Http://host/base/", "Http://host/base"},
      {"http://", "http://"},
      {"/", "http://"},
      {"httpx://host", "http://httpx://host"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HostFromSetting(c.setting, "https://fallback.example"), c.expected) << c.setting;
  }
}

TEST(MarketHosts, DefaultToTheMarketplaceOverHttps) {
  const MarketHosts expected{"https://login.taobao.com", "https://s.taobao.com",
                             "https://sell.taobao.com"};
  EXPECT_EQ(MarketHostsFromSettings(nullptr, nullptr, nullptr), expected);
  EXPECT_EQ(MarketHostsFromSettings("", "", ""), expected);
}

TEST(MarketHosts, ComeFromTheirSettings) {
  EXPECT_EQ(MarketHostsFromSettings("127.0.0.1:1/", "https://127.0.0.1:2", ""),
            (MarketHosts{"http://127.0.0.1:1", "https://127.0.0.1:2", "https://sell.taobao.com"}));
}

// A client keeps the hosts it was made with, whatever happens to the value it was given.
TEST(MarketHosts, AreTheClientsOwn) {
  MarketHosts hosts = MarketHostsFromSettings("127.0.0.1:1", nullptr, nullptr);
  const HttpClient client(hosts);
  hosts.login = "http://changed";
  EXPECT_EQ(client.Hosts().login, "http://127.0.0.1:1");
}

}  // namespace
}  // namespace quorvane
