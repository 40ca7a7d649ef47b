#include "net/url_origin.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(UrlOrigin, NamesSchemeHostAndPortOfAnAbsoluteAddressOnly) {
  const struct {
    std::string_view url;
    std::string_view origin;
  } cases[] = {
      {"http://127.0.0.1:8080/a?b=1#c", "http://127.0.0.1:8080"},
      {"HTTPS://S.TaoBao.com/search?q=1", "https://s.taobao.com:443"},
      {"http://shop1", "http://shop1:80"},
      {"http://shop1:0/x", "http://shop1:80"},  // the engine connects to the default port
      {"Http://Shop1:81", "http://shop1:81"},
      {"shop1.taobao.com/x", ""},  // no scheme: not absolute
      {"ftp://shop1/x", ""},
      {"http://", ""},
      {"http://shop1:99999/", ""},
      {"http://u@shop1/", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(UrlOrigin(c.url), c.origin);
  }
}

TEST(UrlOrigin, SameOriginNeedsTwoEqualOrigins) {
  EXPECT_TRUE(SameOrigin("http://a:80/x", "HTTP://A/y?z"));
  EXPECT_FALSE(SameOrigin("http://a/x", "https://a/x"));
  EXPECT_FALSE(SameOrigin("http://a/x", "http://a:81/x"));
  EXPECT_FALSE(SameOrigin("http://a/x", "http://b/x"));
  EXPECT_FALSE(SameOrigin("a/x", "a/x"));
  EXPECT_FALSE(SameOrigin("", ""));
}

}  // namespace
}  // namespace quorvane
