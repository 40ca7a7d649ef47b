// Times as the tables and charts show them: local, ISO 8601 with the offset for programs, and the
// labels under a chart's runs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "scoped_env.h"
#include "tableio/local_time_text.h"
#include "tableio/run_axis_labels.h"

namespace quorvane {
namespace {

using namespace std::chrono;

// 2026-12-21 09:04:05 UTC, and that day at other times.
sys_seconds At(int hour, int minute, int second = 0, int day = 21) {
  return sys_days(year(2026) / December / day) + hours(hour) + minutes(minute) + seconds(second);
}

class TimeTextsTest : public ::testing::Test {
 protected:
  // Shanghai's time, UTC+8 all year, written as both C libraries read it (Windows' knows no
  // zone database names).
  explicit TimeTextsTest(const char* zone = "CST-8") : zone_("TZ", zone) { tzset(); }
  ~TimeTextsTest() override { tzset(); }

 private:
  test::ScopedEnv zone_;
};

TEST_F(TimeTextsTest, Iso8601CarriesTheLocalOffset) {
  EXPECT_EQ(LocalTimeText(At(9, 4, 5)), "2026-12-21 17:04:05");
  EXPECT_EQ(LocalTimeIso8601(At(9, 4, 5)), "2026-12-21T17:04:05+08:00");
  EXPECT_EQ(LocalTimeIso8601(At(20, 0)), "2026-12-22T04:00:00+08:00");
}

// Newfoundland's standard time, UTC-3:30: the offset's sign and its minutes.
class WestOfUtcTimeTextsTest : public TimeTextsTest {
 protected:
  WestOfUtcTimeTextsTest() : TimeTextsTest("NST+3:30") {}
};

TEST_F(WestOfUtcTimeTextsTest, Iso8601CarriesANegativeOffsetWithItsMinutes) {
  EXPECT_EQ(LocalTimeIso8601(At(9, 4, 5)), "2026-12-21T05:34:05-03:30");
  EXPECT_EQ(LocalTimeIso8601(At(2, 0)), "2026-12-20T22:30:00-03:30");
}

TEST_F(TimeTextsTest, RunsOfOneDayAreToldApartByTheirTimeOfDay) {
  const struct {
    const char* what;
    std::vector<sys_seconds> runs;
    std::vector<RunAxisLabel> labels;
  } cases[] = {
      {"one a day", {At(1, 0, 0, 20), At(1, 0, 0, 21)}, {{0, "2026-12-20"}, {1, "2026-12-21"}}},
      {"two of one day and one the next",
       {At(1, 0), At(6, 30), At(1, 0, 0, 22)},
       {{0, "12-21 09:00"}, {1, "12-21 14:30"}, {2, "2026-12-22"}}},
      {"two of one minute",
       {At(1, 0, 5), At(1, 0, 50)},
       {{0, "12-21 09:00:05"}, {1, "12-21 09:00:50"}}},
      {"one run", {At(1, 0)}, {{0, "2026-12-21"}}},
      {"none", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RunAxisLabels(c.runs, 7), c.labels);
  }
}

TEST_F(TimeTextsTest, ManyRunsGetAtMostTheLabelsAskedForFromTheFirstToTheLast) {
  std::vector<sys_seconds> year_of_runs;
  for (int day = 0; day < 365; ++day) {
    year_of_runs.push_back(sys_days(year(2026) / January / 1) + days(day) + hours(2));
  }
  const std::vector<RunAxisLabel> labels = RunAxisLabels(year_of_runs, 7);
  ASSERT_EQ(labels.size(), 7u);
  EXPECT_EQ(labels.front(), (RunAxisLabel{0, "2026-01-01"}));
  EXPECT_EQ(labels.back(), (RunAxisLabel{364, "2026-12-31"}));
}

}  // namespace
}  // namespace quorvane
