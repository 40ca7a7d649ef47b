#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "text/gbk_codec.h"
#include "texts/run_texts.h"

namespace quorvane::test {
namespace {

using namespace std::chrono_literals;

TEST(RunSummaryTest, CountsRateAndElapsedTime) {
  struct Case {
    RunSummary counts;
    std::chrono::milliseconds elapsed;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {{.normal = 30, .demoted = 10},
       125s,
       "全部完成！正常：30，降权：10，降权率：25%，用时：0小时2分5秒..."},
      {{.normal = 2, .demoted = 1},
       0ms,
       "全部完成！正常：2，降权：1，降权率：33%，用时：0小时0分0秒..."},
      {{.normal = 1, .demoted = 2},
       999ms,
       "全部完成！正常：1，降权：2，降权率：66%，用时：0小时0分0秒..."},
      {{.normal = 0, .demoted = 4},
       3725s,
       "全部完成！正常：0，降权：4，降权率：100%，用时：1小时2分5秒..."},
      {{.normal = 7}, 25h + 10s, "全部完成！正常：7，降权：0，降权率：0%，用时：25小时0分10秒..."},
      {{}, 59999ms, "全部完成！正常：0，降权：0，降权率：0%，用时：0小时0分59秒..."},
      {{.normal = 1, .demoted = 1, .failed = 2},
       3600s,
       "全部完成！正常：1，降权：1，降权率：50%，失败：2，用时：1小时0分0秒..."},
      {{.failed = 5}, 61s, "全部完成！正常：0，降权：0，降权率：0%，失败：5，用时：0小时1分1秒..."},
      // Rows the run did not start are not part of it.
      {{.normal = 1, .due = 4, .started = 1, .not_started = 3},
       1s,
       "全部完成！正常：1，降权：0，降权率：0%，用时：0小时0分1秒..."},
      {{.normal = 1}, -5s, "全部完成！正常：1，降权：0，降权率：0%，用时：0小时0分0秒..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    RunSummary summary = c.counts;
    summary.elapsed = c.elapsed;
    EXPECT_EQ(RunSummaryText(summary), c.expected);
  }
}

TEST(RunSummaryTest, PunctuationIsFullWidthGbk) {
  const std::string summary = Utf8ToGbk(RunSummaryText({.normal = 1, .failed = 1}));
  // "全部完成！正常：" and "，失败：" byte for byte.
  EXPECT_EQ(summary.rfind("\xC8\xAB\xB2\xBF\xCD\xEA\xB3\xC9\xA3\xA1\xD5\xFD\xB3\xA3\xA3\xBA"
                          "1",
                          0),
            0u);
  EXPECT_NE(summary.find("%\xA3\xAC\xCA\xA7\xB0\xDC\xA3\xBA"
                         "1\xA3\xAC"),
            std::string::npos);
  EXPECT_EQ(summary.substr(summary.size() - 5), "\xC3\xEB...");
}

}  // namespace
}  // namespace quorvane::test
