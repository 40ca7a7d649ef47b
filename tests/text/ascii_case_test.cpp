#include "text/ascii_case.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(AsciiCase, FoldsOnlyTheAsciiCapitals) {
  EXPECT_EQ(FoldAscii('A'), 'a');
  EXPECT_EQ(FoldAscii('Z'), 'z');
  for (const char same : {'a', 'z', '@', '[', '0', '\0'}) {
    EXPECT_EQ(FoldAscii(same), same);
  }
  // Latin-1 capitals and the bytes of a GBK character stay, whatever the locale says of them.
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    EXPECT_EQ(FoldAscii(static_cast<char>(byte)), static_cast<char>(byte)) << byte;
  }
}

TEST(AsciiCase, ComparesIgnoringCaseOnBothSides) {
  struct Case {
    std::string_view a, b;
    bool equal, a_starts_with_b;
  };
  const Case cases[] = {
      {"POST", "post", true, true},
      {"HTTPS://shop.example", "https://", false, true},
      {"http://", "HTTP://", true, true},
      {"http:/", "http://", false, false},
      {"\xC1\xE1", "\xE1\xE1", false, false},
      {"", "", true, true},
      {"Retry-After", "retry-after", true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EqualsIgnoringCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
    EXPECT_EQ(StartsWithIgnoringCase(c.a, c.b), c.a_starts_with_b) << c.a << " / " << c.b;
  }
}

}  // namespace
}  // namespace quorvane
