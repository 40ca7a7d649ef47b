#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history_fixture.h"
#include "texts/history_problem_text.h"

namespace quorvane {
namespace {

using test::Day;
using test::Verdict;
using Kind = VerdictKind;

constexpr const char* kShop = "https://shop57301.taobao.com";
constexpr const char* kSeller = "\xD5\xC5\xC8\xFD\xB5\xC4\xB5\xEA";  // 张三的店, GBK

TEST(HistoryRecords, ReadBackWholeNewestFirst) {
  test::HistoryFixture history;
  VerdictRecord found = Verdict("600123456789", Kind::kNormal, 0);
  found.page = 7;
  found.place = 40;
  found.pages_read = 7;
  found.title = std::string("\xB1\xA6\xB1\xB4\0\x80\xFF", 7);  // every byte kept, NULs too
  found.price = "0.01";
  VerdictRecord demoted = Verdict("600123456789", Kind::kDemoted, 1);
  demoted.title.assign(std::size_t{1} << 20, '\xB1');  // kept whole however long: no verdict lost
  VerdictRecord failed = Verdict("600123456789", Kind::kFailed, 2);
  failed.failure = "\xB2\xE9\xD1\xAF\xCA\xA7\xB0\xDC";  // 查询失败
  VerdictRecord unranked = Verdict("600123456789", Kind::kNormal, 3);
  unranked.page.reset();
  unranked.place.reset();
  unranked.pages_read = 0;
  const std::vector<VerdictRecord> verdicts = {found, demoted, failed, unranked};
  const std::int64_t run = history.Run(kSeller, 0, verdicts);
  history.Run(kShop, 0, std::vector{Verdict("600999", Kind::kNormal, 0)});

  const auto all = history.store().ItemHistory("600123456789", 10);
  ASSERT_TRUE(all) << HistoryProblemText(all.error());
  std::vector<HistoryEntry> expected;
  for (auto verdict = verdicts.rbegin(); verdict != verdicts.rend(); ++verdict) {
    expected.push_back({run, kSeller, *verdict});
  }
  EXPECT_EQ(all.value(), expected);

  const auto newest = history.store().ItemHistory("600123456789", 2);
  ASSERT_TRUE(newest);
  EXPECT_EQ(newest.value(), std::vector(expected.begin(), expected.begin() + 2));
  const auto unknown = history.store().ItemHistory("123", 10);
  ASSERT_TRUE(unknown);
  EXPECT_TRUE(unknown.value().empty());
  EXPECT_EQ(history.store().ItemHistory("600123456789", 0).error().kind,
            HistoryError::Kind::kBadRecord);
}

TEST(HistoryRecords, RefusesBrokenVerdictsAndWritesNoneOfTheirBatch) {
  struct Case {
    const char* what;
    VerdictRecord verdict;
  };
  std::vector<Case> cases;
  const auto with = [&](const char* what, Kind kind, auto change) {
    VerdictRecord verdict = Verdict("600100", kind, 0);
    change(verdict);
    cases.push_back({what, verdict});
  };
  with("empty item", Kind::kNormal, [](VerdictRecord& v) { v.item.clear(); });
  with("letters", Kind::kNormal, [](VerdictRecord& v) { v.item = "60a100"; });
  with("33 digits", Kind::kNormal, [](VerdictRecord& v) { v.item = std::string(33, '7'); });
  with("page 0", Kind::kNormal, [](VerdictRecord& v) { v.page = 0; });
  with("page 8", Kind::kNormal, [](VerdictRecord& v) {
    v.page = 8;
    v.pages_read = 7;
  });
  with("place 0", Kind::kNormal, [](VerdictRecord& v) { v.place = 0; });
  with("place alone", Kind::kNormal, [](VerdictRecord& v) { v.page.reset(); });
  with("page unread", Kind::kNormal, [](VerdictRecord& v) { v.pages_read = 1; });
  with("8 pages read", Kind::kDemoted, [](VerdictRecord& v) { v.pages_read = 8; });
  with("-1 pages read", Kind::kDemoted, [](VerdictRecord& v) { v.pages_read = -1; });
  with("demoted on a page", Kind::kDemoted, [](VerdictRecord& v) { v.page = 1; });
  with("failed on a page", Kind::kFailed, [](VerdictRecord& v) { v.page = 1; });
  with("no such kind", Kind::kNormal, [](VerdictRecord& v) { v.kind = static_cast<Kind>(7); });
  with("unchecked", Kind::kUnchecked, [](VerdictRecord&) {});
  with("still checking", Kind::kChecking, [](VerdictRecord&) {});

  test::HistoryFixture history;
  const auto run = history.store().StartRun(kShop, Day(0));
  ASSERT_TRUE(run);
  for (const Case& bad : cases) {
    SCOPED_TRACE(bad.what);
    const std::vector<VerdictRecord> batch = {Verdict("600100", Kind::kNormal, 0), bad.verdict};
    const auto refused = history.store().RecordAll(run.value(), batch);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, HistoryError::Kind::kBadRecord);
    EXPECT_EQ(refused.error().file.filename(), "history.sqlite3");
  }
  EXPECT_TRUE(history.store().ItemHistory("600100", 10).value().empty());

  EXPECT_EQ(
      history.store().Record(run.value() + 1, Verdict("600100", Kind::kNormal, 0)).error().kind,
      HistoryError::Kind::kUnknownRun);
  EXPECT_EQ(history.store().StartRun("", Day(0)).error().kind, HistoryError::Kind::kBadRecord);
}

// Four daily runs of one shop. A goes normal, demoted, failed, normal; B stays demoted; C fails
// until the last run; D is new in the last run; E is checked twice in runs 2 and 4, its last
// standing in the run counting.
class HistoryAcrossRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    VerdictRecord renamed = Verdict("100001", Kind::kNormal, 3);
    renamed.title = "\xBB\xBB\xC1\xCB\xB1\xEA\xCC\xE2";  // 换了标题
    runs_ = {
        history_.Run(
            kShop, 0,
            std::vector{Verdict("100001", Kind::kNormal, 0), Verdict("100002", Kind::kDemoted, 0),
                        Verdict("100003", Kind::kFailed, 0), Verdict("100005", Kind::kNormal, 0)}),
        history_.Run(
            kShop, 1,
            std::vector{Verdict("100001", Kind::kDemoted, 1), Verdict("100002", Kind::kDemoted, 1),
                        Verdict("100003", Kind::kFailed, 1), Verdict("100005", Kind::kFailed, 1),
                        Verdict("100005", Kind::kDemoted, 1)}),
        history_.Run(
            kShop, 2,
            std::vector{Verdict("100001", Kind::kFailed, 2), Verdict("100002", Kind::kDemoted, 2),
                        Verdict("100003", Kind::kFailed, 2)}),
        history_.Run(
            kShop, 3,
            std::vector{renamed, Verdict("100002", Kind::kDemoted, 3),
                        Verdict("100003", Kind::kNormal, 3), Verdict("100004", Kind::kDemoted, 3),
                        Verdict("100005", Kind::kDemoted, 3), Verdict("100005", Kind::kNormal, 3)}),
    };
  }

  StandingChange Change(const std::string& item, Kind before, int before_day, Kind after,
                        int after_day) const {
    return {item,
            Verdict(item, after, after_day).title,
            before,
            after,
            runs_[before_day],
            Day(before_day),
            Day(after_day)};
  }

  test::HistoryFixture history_;
  std::vector<std::int64_t> runs_;
};

TEST_F(HistoryAcrossRuns, ChangesPassOverFailedChecks) {
  std::vector<std::vector<StandingChange>> expected(4);
  expected[1] = {Change("100001", Kind::kNormal, 0, Kind::kDemoted, 1),
                 Change("100005", Kind::kNormal, 0, Kind::kDemoted, 1)};
  expected[3] = {Change("100001", Kind::kDemoted, 1, Kind::kNormal, 3),
                 Change("100005", Kind::kDemoted, 1, Kind::kNormal, 3)};
  expected[3][0].title = "\xBB\xBB\xC1\xCB\xB1\xEA\xCC\xE2";
  for (int day = 0; day < 4; ++day) {
    SCOPED_TRACE("run of day " + std::to_string(day));
    const auto changes = history_.store().RunChanges(runs_[day]);
    ASSERT_TRUE(changes) << HistoryProblemText(changes.error());
    EXPECT_EQ(changes.value(), expected[day]);
  }
  EXPECT_TRUE(history_.store().RunChanges(runs_[3] + 1).value().empty());
}

TEST_F(HistoryAcrossRuns, LatestVerdictsLeaveOutTheRunUnderWay) {
  const std::vector<std::string> items = {"100001", "100003", "100004", "999"};
  const auto before = history_.store().LatestVerdicts(items, runs_[3]);
  ASSERT_TRUE(before) << HistoryProblemText(before.error());
  ASSERT_EQ(before.value().size(), 2u);
  EXPECT_EQ(before.value().at("100001"),
            (HistoryEntry{runs_[2], kShop, Verdict("100001", Kind::kFailed, 2)}));
  EXPECT_EQ(before.value().at("100003"),
            (HistoryEntry{runs_[2], kShop, Verdict("100003", Kind::kFailed, 2)}));

  const auto now = history_.store().LatestVerdicts(items, std::nullopt);
  ASSERT_TRUE(now);
  ASSERT_EQ(now.value().size(), 3u);
  EXPECT_EQ(now.value().at("100001").verdict.kind, Kind::kNormal);
  EXPECT_EQ(now.value().at("100003"),
            (HistoryEntry{runs_[3], kShop, Verdict("100003", Kind::kNormal, 3)}));
  EXPECT_EQ(now.value().at("100004").run, runs_[3]);
}

TEST_F(HistoryAcrossRuns, TalliesPerRunOfOneSource) {
  const std::int64_t other = history_.Run(kSeller, 4, std::vector{Verdict("1", Kind::kNormal, 4)});
  const std::int64_t empty = history_.Run(kShop, 5, {});
  const auto tallies = history_.store().RunTallies(kShop, Day(1));
  ASSERT_TRUE(tallies) << HistoryProblemText(tallies.error());
  EXPECT_EQ(tallies.value(), (std::vector<RunTally>{{runs_[1], Day(1), 0, 3, 2},
                                                    {runs_[2], Day(2), 0, 1, 2},
                                                    {runs_[3], Day(3), 3, 3, 0},
                                                    {empty, Day(5), 0, 0, 0}}));
  EXPECT_EQ(history_.store().RunTallies(kShop, Day(0)).value().front(),
            (RunTally{runs_[0], Day(0), 2, 1, 1}));
  EXPECT_EQ(history_.store().RunTallies(kSeller, Day(0)).value(),
            (std::vector<RunTally>{{other, Day(4), 1, 0, 0}}));
}

TEST_F(HistoryAcrossRuns, TheLatestRunAndItsVerdictsInTheOrderRecorded) {
  // Started later but dated earlier: the start time decides, not the order of starting.
  history_.Run(kSeller, 2, std::vector{Verdict("1", Kind::kNormal, 2)});
  const auto latest = history_.store().LatestRun();
  ASSERT_TRUE(latest) << HistoryProblemText(latest.error());
  EXPECT_EQ(latest.value(), (HistoryRun{runs_[3], kShop, Day(3)}));

  const auto verdicts = history_.store().RunVerdicts(runs_[1]);
  ASSERT_TRUE(verdicts) << HistoryProblemText(verdicts.error());
  std::vector<std::pair<std::string, Kind>> seen;
  for (const HistoryEntry& entry : verdicts.value()) {
    EXPECT_EQ(entry.run, runs_[1]);
    seen.emplace_back(entry.verdict.item, entry.verdict.kind);
  }
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, Kind>>{{"100001", Kind::kDemoted},
                                                             {"100002", Kind::kDemoted},
                                                             {"100003", Kind::kFailed},
                                                             {"100005", Kind::kFailed},
                                                             {"100005", Kind::kDemoted}}));
  EXPECT_TRUE(history_.store().RunVerdicts(runs_[3] + 5).value().empty());

  test::HistoryFixture empty;
  EXPECT_EQ(empty.store().LatestRun().value(), std::nullopt);
}

TEST_F(HistoryAcrossRuns, VerdictsSinceADayInTheOrderRecorded) {
  const auto since = history_.store().VerdictsSince(Day(2));
  ASSERT_TRUE(since) << HistoryProblemText(since.error());
  std::vector<std::string> items;
  for (const HistoryEntry& entry : since.value()) {
    items.push_back(entry.verdict.item);
    EXPECT_GE(entry.verdict.checked_at, Day(2));
  }
  EXPECT_EQ(items, (std::vector<std::string>{"100001", "100002", "100003", "100001", "100002",
                                             "100003", "100004", "100005", "100005"}));
  EXPECT_TRUE(history_.store().VerdictsSince(Day(4)).value().empty());
}

// Streamed: the items named (each once, ties in the order named), every item when none is, and
// no row more once the taker says stop.
TEST_F(HistoryAcrossRuns, EachVerdictSinceOfTheItemsNamedOrOfEveryItem) {
  using Seen = std::vector<std::pair<std::chrono::sys_seconds, std::string>>;
  const auto read = [this](const std::vector<std::string>& items, int day, std::size_t stop_after) {
    Seen seen;
    const HistoryStatus status = history_.store().EachVerdictSince(
        items, Day(day), [&seen, stop_after](const HistoryEntry& entry) {
          seen.emplace_back(entry.verdict.checked_at, entry.verdict.item);
          return seen.size() < stop_after;
        });
    EXPECT_TRUE(status) << HistoryProblemText(status.error());
    return seen;
  };
  constexpr std::size_t kAll = 1000;
  const Seen every = read({}, 2, kAll);
  const auto whole = history_.store().VerdictsSince(Day(2)).value();
  ASSERT_EQ(every.size(), whole.size());
  for (std::size_t i = 0; i < whole.size(); ++i) {
    EXPECT_EQ(every[i], std::make_pair(whole[i].verdict.checked_at, whole[i].verdict.item));
  }
  EXPECT_EQ(read({}, 2, 3), Seen(every.begin(), every.begin() + 3));

  EXPECT_EQ(read({"100003", "100001", "100003", "999"}, 2, kAll),
            (Seen{{Day(2), "100003"}, {Day(2), "100001"}, {Day(3), "100003"}, {Day(3), "100001"}}));
  EXPECT_TRUE(read({"999"}, 0, kAll).empty());
}

}  // namespace
}  // namespace quorvane
