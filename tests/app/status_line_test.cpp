#include "app/status_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fake_window.h"

namespace quorvane {
namespace {

std::tm At(int hour, int minute, int second) {
  std::tm time{};
  time.tm_hour = hour;
  time.tm_min = minute;
  time.tm_sec = second;
  return time;
}

TEST(TimeText, PadsEveryPartToTwoDigits) {
  EXPECT_EQ(TimeText(At(0, 0, 0)), "00:00:00");
  EXPECT_EQ(TimeText(At(9, 5, 7)), "09:05:07");
  EXPECT_EQ(TimeText(At(23, 59, 59)), "23:59:59");
}

TEST(StatusLine, PrefixesTheTimeAndOneSpace) {
  test::FakeWindow window;
  StatusLine(window, "");
  StatusLine(window, " leading space");

  const auto texts = window.StatusTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_THAT(texts[0], testing::MatchesRegex(R"(\[[0-2][0-9]:[0-5][0-9]:[0-5][0-9]\] )"));
  EXPECT_THAT(texts[1], testing::MatchesRegex(R"(\[[0-9:]{8}\]  leading space)"));
}

}  // namespace
}  // namespace quorvane
