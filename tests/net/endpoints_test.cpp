#include "net/endpoints.h"

#include <gtest/gtest.h>

#include <cstdlib>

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

TEST(Endpoints, DefaultToTheMarketplaceOverHttps) {
  for (const char* variable :
       {"QUORVANE_LOGIN_HOST", "QUORVANE_SEARCH_HOST", "QUORVANE_SELLER_HOST"}) {
    if (std::getenv(variable) != nullptr) {
      GTEST_SKIP() << variable << " is set";
    }
  }
  EXPECT_EQ(LoginHost(), "https://login.taobao.com");
  EXPECT_EQ(SearchHost(), "https://s.taobao.com");
  EXPECT_EQ(SellerCentreHost(), "https://sell.taobao.com");
}

// The hosts are read once per process, so the environment is set in a fresh one.
TEST(EndpointsDeathTest, ComeFromTheEnvironment) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("QUORVANE_LOGIN_HOST", "127.0.0.1:1/", 1);
        setenv("QUORVANE_SEARCH_HOST", "https://127.0.0.1:2", 1);
        setenv("QUORVANE_SELLER_HOST", "", 1);
        const bool read = LoginHost() == "http://127.0.0.1:1" &&
                          SearchHost() == "https://127.0.0.1:2" &&
                          SellerCentreHost() == "https://sell.taobao.com";
        setenv("QUORVANE_LOGIN_HOST", "changed", 1);
        std::exit(read && LoginHost() == "http://127.0.0.1:1" ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace quorvane
