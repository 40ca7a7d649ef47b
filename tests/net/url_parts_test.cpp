#include "net/url_parts.h"

#include <gtest/gtest.h>

#include <limits>

namespace quorvane {
namespace {

struct UrlCase {
  std::string_view url;
  std::string_view host;
  std::int32_t port;
  std::string_view path;
};

void ExpectSplits(const UrlCase& c) {
  SCOPED_TRACE(testing::Message() << "url: \"" << c.url << '"');
  EXPECT_EQ(UrlHost(c.url), c.host);
  EXPECT_EQ(UrlPort(c.url), c.port);
  EXPECT_EQ(UrlPath(c.url), c.path);
}

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(UrlParts, SplitsBothFormsOfAddress) {
  const UrlCase cases[] = {
      {"HTTP://Shop1:8080/a/b?c=1", "shop1", 8080, "/a/b?c=1"},
      {"Shop1/?search=y&pageNum=2", "shop1", 80, "/?search=y&pageNum=2"},
      {"shop1", "shop1", 80, "/"},
      {"shop1:81", "shop1", 81, "/"},
      {"shop1:/x", "shop1", 0, "/x"},
      {"shop1:8x/y", "shop1", 8, "/y"},
      {"shop1?q=1", "shop1?q=1", 80, "/"},
      {"/x", "", 80, "/x"},
      {"shop1:81:82", "shop1", 81, "/"},
      {"http://shop1/x", "shop1", 80, "/x"},
      {"HTTP://SHOP1", "shop1", 80, "/"},
      {"http://shop1:81:82/x", "shop1", 81, "/x"},
  };
  for (const UrlCase& c : cases)
    ExpectSplits(c);
}

TEST(UrlParts, KnowsHttpsInAnyCaseWithItsOwnDefaultPort) {
  const UrlCase cases[] = {
      {"HTTPS://SHOP1/x", "shop1", 443, "/x"},
      {"https://Shop1:8443/p?q=/", "shop1", 8443, "/p?q=/"},
      {"Https://shop1", "shop1", 443, "/"},
      {"https://shop1:/x", "shop1", 0, "/x"},
  };
  for (const UrlCase& c : cases)
    ExpectSplits(c);
  EXPECT_EQ(UrlSchemeOf("HTTPS://SHOP1/x"), UrlScheme::kHttps);
  EXPECT_EQ(UrlSchemeOf("hTTpS://"), UrlScheme::kHttps);
  EXPECT_EQ(UrlSchemeOf("HTTP://SHOP1/x"), UrlScheme::kHttp);
  EXPECT_EQ(UrlSchemeOf("shop1/x"), UrlScheme::kHttp);
  EXPECT_EQ(UrlSchemeOf("https:/shop1"), UrlScheme::kHttp);
  EXPECT_EQ(UrlSchemeOf("https"), UrlScheme::kHttp);
}

TEST(UrlParts, TreatsAnyOtherSchemeAsAHostPart) {
  const UrlCase cases[] = {
      {"ftp://shop1/x", "ftp", 0, "//shop1/x"},
      {"http:/shop1/x", "http", 0, "/shop1/x"},
      {"https:/shop1", "https", 0, "/shop1"},
      {"httpx://shop1", "httpx", 0, "//shop1"},
  };
  for (const UrlCase& c : cases)
    ExpectSplits(c);
}

TEST(UrlParts, ReadsThePortAsAtofDoesAndDropsTheFraction) {
  const UrlCase cases[] = {
      {"shop1: 81/x", "shop1", 81, "/x"}, {"shop1:+81.9", "shop1", 81, "/"},
      {"shop1:-1.9", "shop1", -1, "/"},   {"shop1:0.5", "shop1", 0, "/"},
      {"shop1:1e3", "shop1", 1000, "/"},  {"shop1:0x50", "shop1", 80, "/"},
      {"shop1:abc", "shop1", 0, "/"},     {"shop1:", "shop1", 0, "/"},
      {"shop1:-", "shop1", 0, "/"},       {"shop1:.", "shop1", 0, "/"},
      {"shop1:00081", "shop1", 81, "/"},  {"shop1:81?q=1", "shop1", 81, "/"},
      {"shop1:?q=1", "shop1", 0, "/"},    {"shop1:99999", "shop1", 99999, "/"},
  };
  for (const UrlCase& c : cases)
    ExpectSplits(c);
}

TEST(UrlParts, SaturatesPortsNoInt32Holds) {
  const UrlCase cases[] = {
      {"shop1:2147483647", "shop1", kMax, "/"},
      {"shop1:2147483648", "shop1", kMax, "/"},
      {"shop1:99999999999999999999", "shop1", kMax, "/"},
      {"shop1:1e400", "shop1", kMax, "/"},
      {"shop1:inf", "shop1", kMax, "/"},
      {"shop1:-2147483648", "shop1", kMin, "/"},
      {"shop1:-2147483649.5", "shop1", kMin, "/"},
      {"shop1:-inf", "shop1", kMin, "/"},
      {"shop1:nan", "shop1", 0, "/"},
      {"shop1:-nan(1)", "shop1", 0, "/"},
  };
  for (const UrlCase& c : cases)
    ExpectSplits(c);
}

TEST(UrlParts, GivesACleanAnswerForDegenerateAddresses) {
  const UrlCase cases[] = {
      {"", "", 80, "/"},
      {"http://", "", 80, "/"},
      {"HTTPS://", "", 443, "/"},
      {"http:///", "", 80, "/"},
      {":99999", "", 99999, "/"},
      {":-1", "", -1, "/"},
      {":", "", 0, "/"},
      {"/", "", 80, "/"},
      {"//", "", 80, "//"},
      {"?", "?", 80, "/"},
      {"http", "http", 80, "/"},
      {"https:", "https", 0, "/"},
      {"http://:81", "", 81, "/"},
      {"https://:x/y", "", 0, "/y"},
      {" shop1", " shop1", 80, "/"},
  };
  for (const UrlCase& c : cases)
    ExpectSplits(c);
}

TEST(UrlParts, LowerCasesOnlyAsciiLettersOutsideGbkCharacters) {
  // 0xB0 0x41 is one GBK character whose second byte is an ASCII "A": it must stay.
  const UrlCase cases[] = {
      {"\xB0\x41Shop:81/P", "\xB0\x41shop", 81, "/P"},
      {"SHOP\xB0", "shop\xB0", 80, "/"},
      {"\xFF\xFFZ/x", "\xFF\xFFz", 80, "/x"},
      {"http://\xC9\xCC\xB5\xEA.TEST/\xC9\xCC", "\xC9\xCC\xB5\xEA.test", 80, "/\xC9\xCC"},
      {"\x80:1/\x80", "\x80", 1, "/\x80"},
  };
  for (const UrlCase& c : cases)
    ExpectSplits(c);
}

}  // namespace
}  // namespace quorvane
