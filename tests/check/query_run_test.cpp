#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/button_states.h"
#include "app/query_run_start.h"
#include "app/selected_row_queries.h"
#include "check_fixture.h"
#include "text/gbk_codec.h"

namespace quorvane::test {
namespace {

using namespace std::chrono_literals;
using QueryRunTest = CheckTest;

std::string Utf8(const std::string& gbk) {
  return GbkToUtf8(gbk);
}

TEST_F(QueryRunTest, ChecksRowsWithoutVerdictInOrderAtMostTenAtATime) {
  std::vector<StockedItem> stock;
  std::vector<std::string> due;
  int normal = 0;
  int demoted = 0;
  for (int i = 0; i < 28; ++i) {
    StockedItem stocked{.title = "宝贝" + std::to_string(i), .search_page = i % 3 == 0 ? -1 : 0};
    if (i == 3) {
      stocked.status = "状态正常";
    } else if (i == 10) {
      stocked.status = "已降权或屏蔽";
    } else if (i == 20) {
      stocked.status = "正在查询...";
    } else {
      // An earlier run could not read this one's search: it is due again.
      stocked.status = i == 15 ? "查询失败" : "";
      due.push_back(stocked.title);
      (stocked.search_page == 0 ? normal : demoted) += 1;
    }
    stock.push_back(stocked);
  }
  Stock(stock);
  // Long enough that more than ten checks would overlap if nothing held them back.
  server.InjectFault("/search", {.kind = sim::FaultKind::kLatency, .delay = 1200ms});

  StartQueryRun(context);
  EXPECT_FALSE(window.IsEnabled(Button::kQueryRun));
  context.workers.WaitUntilIdle();

  ASSERT_EQ(due.size(), 25u);
  EXPECT_EQ(RequestedTitles(), due);
  EXPECT_LE(server.MaxConcurrent("/search"), 10);
  EXPECT_GE(server.MaxConcurrent("/search"), 2);
  for (int i = 0; i < 28; ++i) {
    SCOPED_TRACE(i);
    const std::string expected = i == 3       ? "状态正常"
                                 : i == 10    ? "已降权或屏蔽"
                                 : i == 20    ? "正在查询..."
                                 : i % 3 == 0 ? "已降权或屏蔽"
                                              : "状态正常";
    EXPECT_EQ(Status(i), expected);
  }
  // The counts are read for the summary, and each check counts only after its row shows the
  // verdict: all 25 in the summary means it came after the last one.
  ASSERT_EQ(window.StatusMessages().size(), 1u);
  EXPECT_EQ(Utf8(window.LastStatusMessage())
                .rfind("全部完成！正常：" + std::to_string(normal) + "，降权：" +
                           std::to_string(demoted) + "，降权率：36%，用时：",
                       0),
            0u)
      << Utf8(window.LastStatusMessage());
  EXPECT_TRUE(window.IsEnabled(Button::kQueryRun));
  EXPECT_FALSE(context.query_run_running);
  EXPECT_EQ(context.tally.Snapshot().active, 0);

  // The progress counts up to the 25 due rows and is hidden when the run ends.
  const auto progress = window.RunProgress();
  ASSERT_GE(progress.size(), 3u);
  EXPECT_EQ(progress.front(), std::make_pair(0, 25));
  EXPECT_EQ(progress[progress.size() - 2], std::make_pair(25, 25));
  EXPECT_EQ(progress.back(), std::make_pair(0, 0));
  for (std::size_t i = 1; i + 1 < progress.size(); ++i) {
    EXPECT_LE(progress[i - 1].first, progress[i].first);
  }
}

// Counted where they arrive: a run hands its connections on from check to check, so a hundred
// items, ten at a time, reach the server over no more than ten, and each check asks for the
// pages up to the one that shows its item.
TEST_F(QueryRunTest, HundredItemsComeOverAtMostTenConnections) {
  std::vector<StockedItem> stock;
  std::size_t pages = 0;
  for (int i = 0; i < 100; ++i) {
    const int page = i % 4 == 3 ? -1 : i % 3;
    stock.push_back(
        {.title = "宝贝" + std::to_string(i), .search_page = page, .search_result_pages = 3});
    pages += page < 0 ? 3 : page + 1;
  }
  Stock(stock);
  // Slow enough that ten checks are at the server at once.
  server.InjectFault("/search", {.kind = sim::FaultKind::kLatency, .delay = 400ms});

  StartQueryRun(context);
  context.workers.WaitUntilIdle();

  EXPECT_EQ(server.RequestsTo("/search").size(), pages);
  EXPECT_GE(server.MaxConcurrent("/search"), 5);
  EXPECT_LE(server.ConnectionsAccepted(), 10);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(Status(i), i % 4 == 3 ? "已降权或屏蔽" : "状态正常") << i;
  }
}

TEST_F(QueryRunTest, FailedSearchesAreNamedInTheSummaryAndTriedAgainByTheNextRun) {
  Stock({{.title = "甲"}, {.title = "乙"}, {.title = "丙", .search_page = -1}});
  server.InjectFault("/search", {.kind = sim::FaultKind::kResetMidBody});
  window.SetEnabled(Button::kQueryRun, false);
  context.query_run_running = true;
  const std::vector<std::chrono::milliseconds> readings = {100ms, 100ms + 3725000ms};
  std::size_t next_reading = 0;

  QueryRun(context, [&] { return readings.at(next_reading++); });

  EXPECT_EQ(Utf8(window.LastStatusMessage()),
            "全部完成！正常：0，降权：0，降权率：0%，失败：3，用时：1小时2分5秒...");
  EXPECT_EQ(RequestedOffsets().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Status(i), "查询失败");
  }
  EXPECT_TRUE(window.IsEnabled(Button::kQueryRun));
  EXPECT_FALSE(context.query_run_running);

  server.ClearFaults();
  server.ClearRequests();
  StartQueryRun(context);
  context.workers.WaitUntilIdle();

  EXPECT_EQ(RequestedTitles(), (std::vector<std::string>{"甲", "乙", "丙"}));
  EXPECT_EQ(Status(0), "状态正常");
  EXPECT_EQ(Status(2), "已降权或屏蔽");
  EXPECT_EQ(
      Utf8(window.LastStatusMessage()).rfind("全部完成！正常：2，降权：1，降权率：33%，用时：", 0),
      0u)
      << Utf8(window.LastStatusMessage());
}

// Starts as the run makes them, on its own thread.
class StartTimes {
 public:
  CheckStarted Recorder() {
    return [this](int row) {
      std::lock_guard guard(lock_);
      starts_.emplace_back(row, std::chrono::steady_clock::now());
    };
  }
  std::vector<std::pair<int, std::chrono::steady_clock::time_point>> Starts() {
    std::lock_guard guard(lock_);
    return starts_;
  }

 private:
  std::mutex lock_;
  std::vector<std::pair<int, std::chrono::steady_clock::time_point>> starts_;
};

void RunOnThisThread(Session& context, StartTimes& times) {
  // As StartQueryRun leaves it, on this thread.
  context.query_run_running = true;
  ShowButtons(context);
  QueryRun(context, SteadyMilliseconds, times.Recorder());
}

// Checks that end at once free their slots at once; the starts still keep 100 ms apart.
TEST_F(QueryRunTest, KeepsAtLeastAHundredMillisecondsBetweenTwoStarts) {
  std::vector<StockedItem> stock;
  for (int i = 0; i < 14; ++i) {
    stock.push_back({.title = "宝贝" + std::to_string(i)});
  }
  Stock(stock);
  StartTimes times;

  RunOnThisThread(context, times);

  const auto starts = times.Starts();
  ASSERT_EQ(starts.size(), 14u);
  for (std::size_t i = 1; i < starts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(starts[i].first, static_cast<int>(i) + 1);
    EXPECT_GE(starts[i].second - starts[i - 1].second, 100ms);
  }
}

// While a check waits out the marketplace's Retry-After, no other check begins to ask.
TEST_F(QueryRunTest, StartsNoCheckWhileACheckWaitsOutRetryAfter) {
  Stock({{.title = "甲"}, {.title = "乙"}, {.title = "丙"}});
  // The first search, 甲's, is asked to wait a second.
  server.InjectFault("/search", {.kind = sim::FaultKind::kErrorStatus,
                                 .status = 429,
                                 .body = "slow down",
                                 .headers = {{"Retry-After", "1"}},
                                 .times = 1});
  StartTimes times;

  RunOnThisThread(context, times);

  const auto starts = times.Starts();
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_GE(starts[1].second - starts[0].second, 1s);
  // 甲 asks again as 乙 begins: the two go in either order.
  const std::vector<std::string> titles = RequestedTitles();
  ASSERT_EQ(titles.size(), 4u);
  EXPECT_EQ(titles[0], "甲");
  EXPECT_EQ(std::count(titles.begin(), titles.end(), "甲"), 2);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Status(i), "状态正常");
  }
}

// A search that only sends everyone to a login: the run gives up after ten failures in a row
// instead of filling the list with them, and what it did not ask for stays due.
TEST_F(QueryRunTest, StopsAfterTenFailuresInARowAndLeavesTheRestDue) {
  std::vector<StockedItem> stock;
  for (int i = 0; i < 40; ++i) {
    stock.push_back({.title = "宝贝" + std::to_string(i)});
  }
  Stock(stock);
  server.InjectFault("/search", {.kind = sim::FaultKind::kRedirect,
                                 .location = "http://localhost:" + std::to_string(server.Port()) +
                                             "/member/login.jhtml"});
  StartTimes times;

  RunOnThisThread(context, times);

  const std::vector<std::string> searched = RequestedTitles();
  EXPECT_GE(searched.size(), 10u);
  EXPECT_LE(searched.size(), 20u);
  int failed = 0;
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    const std::string status = Status(i);
    EXPECT_NE(status, "已降权或屏蔽");
    EXPECT_TRUE(status == "查询失败" || status.empty()) << status;
    failed += status == "查询失败";
  }
  EXPECT_EQ(failed, static_cast<int>(times.Starts().size()));
  const std::vector<std::string> messages = window.StatusMessages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(Utf8(messages[0]), "搜索连续失败，已停止查询...");
  EXPECT_EQ(Utf8(messages[1])
                .rfind("全部完成！正常：0，降权：0，降权率：0%，失败：" + std::to_string(failed) +
                           "，用时：",
                       0),
            0u)
      << Utf8(messages[1]);
  EXPECT_TRUE(window.IsEnabled(Button::kQueryRun));

  // The next run begins afresh with the rows still due, and with the ones that failed.
  server.ClearFaults();
  StartQueryRun(context);
  context.workers.WaitUntilIdle();
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(Status(i), "状态正常");
  }
}

// Checks one at a time, each begun once the one before it ended, whose titles tell the search
// what to do: F sends it to a login (the check fails), D leaves the item out, N shows it. Only
// ten failures in a row stop the run, and a demoted verdict breaks a row of them as a normal one
// does.
TEST_F(QueryRunTest, StopsAfterExactlyTenFailuresInARowCountingAnyVerdictAsABreak) {
  const std::string kinds = "FFFFFFFFFDFFFFFFFFFNFFFFFFFFFFNN";
  std::vector<StockedItem> stock;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    stock.push_back({.title = kinds[i] + std::to_string(i)});
  }
  Stock(stock);
  const std::string login =
      "http://localhost:" + std::to_string(server.Port()) + "/member/login.jhtml";
  server.Route("/search", [this, login](const sim::RecordedRequest& request) {
    const std::string title = request.QueryValue("q");
    if (title.starts_with('F')) {
      return sim::Reply{302, {{"Location", login}}, ""};
    }
    std::string page = "<div class=\"item\"><a href=\"";
    page += title.starts_with('N') ? Link(std::stoi(title.substr(1)))
                                   : "https://item.taobao.com/item.htm?id=9900000001";
    return sim::Reply{200, {}, WholePage(page + "\">x</a></div>")};
  });
  std::vector<int> started;
  const CheckStarted one_at_a_time = [this, &started](int row) {
    while (context.tally.Snapshot().active > 0) {
      std::this_thread::sleep_for(1ms);
    }
    started.push_back(row);
  };
  context.query_run_running = true;
  ShowButtons(context);

  QueryRun(context, SteadyMilliseconds, one_at_a_time);

  ASSERT_EQ(started.size(), 30u) << "the tenth failure in a row is the last check";
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    SCOPED_TRACE(kinds.substr(0, i + 1));
    const std::string expected = i >= 30           ? ""
                                 : kinds[i] == 'F' ? "查询失败"
                                 : kinds[i] == 'D' ? "已降权或屏蔽"
                                                   : "状态正常";
    EXPECT_EQ(Status(static_cast<int>(i)), expected);
  }
  EXPECT_EQ(Utf8(window.StatusMessages().at(0)), "搜索连续失败，已停止查询...");
}

TEST_F(QueryRunTest, EmptyListStartsNothingAndShowsNothing) {
  StartQueryRun(context);

  EXPECT_TRUE(context.workers.WaitUntilIdleFor(std::chrono::milliseconds(0)));
  EXPECT_TRUE(window.StatusTexts().empty());
  EXPECT_TRUE(window.IsEnabled(Button::kQueryRun));
  EXPECT_FALSE(context.query_run_running);
}

TEST_F(QueryRunTest, DoesNotStartWhileAListingIsWritingRows) {
  Stock({{.title = "宝贝"}});
  context.listing_running = true;
  StartQueryRun(context);
  context.listing_running = false;

  EXPECT_TRUE(context.workers.WaitUntilIdleFor(std::chrono::milliseconds(0)));
  EXPECT_TRUE(window.IsEnabled(Button::kQueryRun));
  EXPECT_FALSE(context.query_run_running);
}

TEST_F(QueryRunTest, SecondClickDuringARunStartsNoSecondRun) {
  Stock({{.title = "甲"}, {.title = "乙"}});

  StartQueryRun(context);
  StartQueryRun(context);
  context.workers.WaitUntilIdle();

  EXPECT_EQ(RequestedTitles(), (std::vector<std::string>{"甲", "乙"}));
  EXPECT_EQ(window.StatusMessages().size(), 1u);
}

TEST_F(QueryRunTest, ListOfVerdictsOnlyStartsNoCheck) {
  Stock({{.title = "甲", .status = "状态正常"}, {.title = "乙", .status = "已降权或屏蔽"}});

  StartQueryRun(context);
  context.workers.WaitUntilIdle();

  EXPECT_TRUE(RequestedOffsets().empty());
  EXPECT_EQ(Utf8(window.LastStatusMessage())
                .rfind("全部完成！正常：0，降权：0，降权率：0%，用时：0小时0分", 0),
            0u)
      << Utf8(window.LastStatusMessage());
}

// Polls, for a condition that nothing signals: a check's count lands in the tally.
bool Eventually(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

TEST_F(QueryRunTest, SingleCheckDuringARunCountsInItAndIsWaitedFor) {
  Stock({{.title = "甲"}, {.title = "乙", .search_page = -1, .status = "状态正常"}});
  std::atomic<bool> run_check_counted{false};
  // The single check's answer is held back until the run's own check has ended, so the run has
  // nothing left but the single check to wait for.
  Serve([&](const sim::RecordedRequest& request) {
    if (Utf8(request.QueryValue("q")) == "乙") {
      run_check_counted = Eventually([&] {
        const CheckTally::Counts counts = context.tally.Snapshot();
        return counts.normal + counts.demoted == 1;
      });
    }
  });

  StartQueryRun(context);
  QuerySelectedRow(context, 1);
  context.workers.WaitUntilIdle();

  EXPECT_TRUE(run_check_counted);
  EXPECT_EQ(Status(0), "状态正常");
  EXPECT_EQ(Status(1), "已降权或屏蔽");
  EXPECT_EQ(
      Utf8(window.LastStatusMessage()).rfind("全部完成！正常：1，降权：1，降权率：50%，用时：", 0),
      0u)
      << Utf8(window.LastStatusMessage());
}

// Closing the window stops the session: the run starts no check after that, the checks under way
// end without another request, and the run still ends with its summary.
TEST_F(QueryRunTest, AStoppedSessionStartsNoFurtherCheck) {
  std::vector<StockedItem> stock;
  for (int i = 0; i < 30; ++i) {
    stock.push_back({.title = "宝贝" + std::to_string(i)});
  }
  Stock(stock);
  std::atomic<int> searches{0};
  Serve([&](const sim::RecordedRequest&) {
    if (++searches == 3) {
      context.http.Stop();
    }
  });

  StartQueryRun(context);
  context.workers.WaitUntilIdle();

  EXPECT_LE(searches.load(), 10);
  int unchecked = 0;
  for (int i = 0; i < 30; ++i) {
    unchecked += Status(i).empty();
  }
  EXPECT_GE(unchecked, 20);
  EXPECT_FALSE(context.query_run_running);
  EXPECT_EQ(Utf8(window.LastStatusMessage()).rfind("全部完成！", 0), 0u)
      << Utf8(window.LastStatusMessage());
}

// Keeps what the checks hand it.
class KeptVerdicts final : public VerdictRecorder {
 public:
  void StartRun(std::string_view, int) override {}
  void EndRun(int) override {}
  VerdictBefore Record(const Item& item, const Verdict& verdict) override {
    std::lock_guard guard(lock_);
    kept_.emplace_back(item.link, verdict);
    return {};
  }
  VerdictBefore RecordSingle(std::string_view, const Item& item, const Verdict& verdict) override {
    return Record(item, verdict);
  }
  std::vector<std::pair<std::string, Verdict>> Kept() {
    std::lock_guard guard(lock_);
    return kept_;
  }

 private:
  std::mutex lock_;
  std::vector<std::pair<std::string, Verdict>> kept_;
};

// A check cut off by the window's closing is no verdict: its row is due again, and the history
// is given nothing for it.
TEST_F(QueryRunTest, ChecksCutOffByTheClosingAreDueAgainAndNotRecorded) {
  KeptVerdicts kept;
  context.recorder = &kept;
  Stock({{.title = "宝贝0"}, {.title = "宝贝1"}, {.title = "宝贝2"}});
  std::atomic<int> searches{0};
  Serve([&](const sim::RecordedRequest&) {
    // The first search's answer is held back until the closing has cut it off.
    if (++searches == 1) {
      context.http.Stop();
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
  });

  StartQueryRun(context);
  context.workers.WaitUntilIdle();

  ASSERT_GE(searches.load(), 1);
  EXPECT_EQ(Status(0), "");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(context.items.At(i)->verdict.kind, VerdictKind::kUnchecked) << i;
  }
  EXPECT_TRUE(kept.Kept().empty());
  EXPECT_EQ(context.tally.Snapshot().failed, 0);
  context.recorder = nullptr;
}

}  // namespace
}  // namespace quorvane::test
