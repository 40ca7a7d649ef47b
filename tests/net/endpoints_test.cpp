#include "net/endpoints.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "fresh_process.h"
#include "net/host_setting.h"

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

// The hosts are read once per process, so the defaults show in a fresh one without the
// variables, whatever the environment the tests run in.
TEST(EndpointsDeathTest, DefaultToTheMarketplaceOverHttps) {
  test::ExpectFromFreshProcess(
      test::MarketplaceHostsAt(std::nullopt),
      [] { return LoginHost() + " " + SearchHost() + " " + SellerCentreHost(); },
      "https://login.taobao.com https://s.taobao.com https://sell.taobao.com");
}

// Read once: a later change of the environment changes nothing.
TEST(EndpointsDeathTest, ComeFromTheEnvironment) {
  test::ExpectFromFreshProcess(
      {{"QUORVANE_LOGIN_HOST", "127.0.0.1:1/"},
       {"QUORVANE_SEARCH_HOST", "https://127.0.0.1:2"},
       {"QUORVANE_SELLER_HOST", ""}},
      [] {
        std::string read = LoginHost() + " " + SearchHost() + " " + SellerCentreHost();
        setenv("QUORVANE_LOGIN_HOST", "changed", 1);
        return read + " " + LoginHost();
      },
      "http://127.0.0.1:1 https://127.0.0.1:2 https://sell.taobao.com http://127.0.0.1:1");
}

}  // namespace
}  // namespace quorvane
