#include "net/url_origin.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "net/retry_after.h"

namespace quorvane {
namespace {

using namespace std::chrono_literals;

TEST(UrlOrigin, IsSchemeHostAndPortOfAnAbsoluteAddress) {
  struct Case {
    const char* url;
    const char* origin;
  };
  const std::vector<Case> cases = {
      {"https://s.taobao.com/search?q=1", "https://s.taobao.com:443"},
      {"HTTP://S.Taobao.COM/search", "http://s.taobao.com:80"},
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
      {"http://127.0.0.1:8080/x#y", "http://127.0.0.1:8080"},
      {"https://s.taobao.com:443/", "https://s.taobao.com:443"},
      {"http://user:pw@login.taobao.com/member", "http://login.taobao.com:80"},
      {"s.taobao.com/search", ""},
      {"/search?q=1", ""},
      {"ftp://s.taobao.com/", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(UrlOrigin(c.url), c.origin);
  }
}

TEST(UrlOrigin, SameOriginNeedsBothAndTheSameOne) {
  EXPECT_TRUE(SameOrigin("http://127.0.0.1:81/a", "HTTP://127.0.0.1:81/b?c"));
  EXPECT_TRUE(SameOrigin("https://s.taobao.com/", "https://s.taobao.com:443/x"));
  EXPECT_FALSE(SameOrigin("http://127.0.0.1:81/", "http://localhost:81/"));
  EXPECT_FALSE(SameOrigin("http://127.0.0.1:81/", "http://127.0.0.1:82/"));
  EXPECT_FALSE(SameOrigin("http://s.taobao.com/", "https://s.taobao.com/"));
  EXPECT_FALSE(SameOrigin("", ""));
  EXPECT_FALSE(SameOrigin("/a", "/a"));
}

TEST(RetryAfterDelay, ReadsSecondsOrADateAndStaysWithinThirtySeconds) {
  const auto now = std::chrono::system_clock::from_time_t(1792567680);  // Wed, 21 Oct 2026 07:28:00
  struct Case {
    const char* value;
    std::chrono::milliseconds delay;
  };
  const std::vector<Case> cases = {
      {"", 2s},
      {"1", 1s},
      {"0", 0s},
      {"30", 30s},
      {"31", 30s},
      {"99999999999999999999", 30s},
      {"Wed, 21 Oct 2026 07:28:05 GMT", 5s},
      {"Wednesday, 21-Oct-26 07:28:07 GMT", 7s},
      {"Wed, 21 Oct 2026 07:27:00 GMT", 0s},
      {"Wed, 21 Oct 2026 08:28:00 GMT", 30s},
      {"soon", 2s},
      {"-5", 2s},
      {"1.5", 2s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(RetryAfterDelay(c.value, now), c.delay);
  }
}

}  // namespace
}  // namespace quorvane
