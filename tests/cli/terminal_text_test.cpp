// What a terminal may be shown of titles from any shop and lists from any file.
#include "cli/terminal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

using namespace std::string_literals;

TEST(TerminalSafe, ShowsEveryControlThatCouldDriveTheTerminalAsAVisibleStandIn) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"夏季 女装\t12.50\n", "夏季 女装\t12.50\n"},
      {"a\r\nb\n", "a\r\nb\n"},
      {"\x1b]0;owned\x07", "␛]0;owned␇"},
      {"\x1b[2J\x1b[31m红", "␛[2J␛[31m红"},
      {"over\rwrite", "over␍write"},
      {"back\x08\x08space\x7f", "back␈␈space␡"},
      {"\0\x01\x1f"s, "␀␁␟"},
      {"\xC2\x9B"
       "31m \xC2\x85 \xC2\xA0",
       "\xEF\xBF\xBD"
       "31m \xEF\xBF\xBD \xC2\xA0"},
      {"ends in\r", "ends in␍"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TerminalSafe(c.text), c.shown) << ::testing::PrintToString(c.text);
  }
}

}  // namespace
}  // namespace quorvane
