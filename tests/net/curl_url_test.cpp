#include "net/curl_url.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(CurlUrl, BuildsTheAddressFromTheSplitParts) {
  struct Case {
    std::string_view url;
    std::string_view address;
  };
  const Case cases[] = {
      {"Shop1/?search=y&pageNum=2", "http://shop1:80/?search=y&pageNum=2"},
      {"shop1", "http://shop1:80/"},
      {"HTTP://Shop1:8080/a/b?c=1", "http://shop1:8080/a/b?c=1"},
      {"shop1:/x", "http://shop1:80/x"},
      {"shop1:8x/y", "http://shop1:8/y"},
      {"shop1:81:82", "http://shop1:81/"},
      {"HTTPS://SHOP1/x", "https://shop1:443/x"},
      {"https://shop1:0/x", "https://shop1:443/x"},
      {"https://shop1:8443", "https://shop1:8443/"},
      {"shop1:1", "http://shop1:1/"},
      {"shop1:65535.9", "http://shop1:65535/"},
      {"shop1/a/../b", "http://shop1:80/a/../b"},
      {"shop1/q?t=\xC9\xCC", "http://shop1:80/q?t=\xC9\xCC"},
      {"shop1:nan/x", "http://shop1:80/x"},
      {"user:pw@shop1/x", "http://user:80/x"},  // the host ends at the first ":"
  };
  for (const Case& c : cases)
    EXPECT_EQ(CurlUrl(c.url), c.address) << c.url;
}

TEST(CurlUrl, RefusesWhatNoConnectionCanBeMadeFor) {
  using namespace std::string_view_literals;
  const std::string_view urls[] = {
      "",          "/x",           "http://",      ":99999",
      ":-1",       "shop1:65536",  "shop1:-1",     "shop1:2147483648",
      "shop1?q=1", "shop1#top/x",  "user@shop1/x", "shop 1/x",
      "shop%31/x", "[::1]:80/x",   "shop1/a b",    "shop1/a\r\nX-Injected: 1",
      "shop1/\t",  "shop1/a\0b"sv, "sh\0op1/a"sv,
  };
  for (const std::string_view url : urls)
    EXPECT_EQ(CurlUrl(url), "") << url;
}

}  // namespace
}  // namespace quorvane
