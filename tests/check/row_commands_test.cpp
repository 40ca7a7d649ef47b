/*
 * Exercises the commands that act on rows of the list outside a full run: checking one row again,
 * opening its search in the browser and ticking the demoted rows. Each test stocks the list,
 * issues the command and compares row statuses, ticks, tally, server requests or opened addresses.
 * Where a command may hand work to a worker, the test waits for idle workers before reading
 * results.
 */
#include <gtest/gtest.h>

#include <climits>
#include <mutex>
#include <string>
#include <vector>

#include "app/selected_row_queries.h"
#include "check/tick_demoted_rows.h"
#include "check_fixture.h"

namespace quorvane::test {
namespace {

using RowCommandsTest = CheckTest;

TEST_F(RowCommandsTest, SingleQueryChecksTheSelectedRowAgain) {
  Stock({{.title = "甲"}, {.title = "乙", .search_page = -1, .status = "状态正常"}});
  // Filled in while a search is being answered and read by the test later, hence the lock; -1
  // remains if no search arrives.
  std::mutex seen_lock;
  std::string shown_while_searching;
  std::int32_t active_while_searching = -1;
  Serve([&](const sim::RecordedRequest&) {
    std::lock_guard guard(seen_lock);
    shown_while_searching = Status(1);
    active_while_searching = context.tally.Snapshot().active;
  });

  QuerySelectedRow(context, 1);
  // It runs on a worker: the caller has it back at once.
  context.workers.WaitUntilIdle();
  std::lock_guard guard(seen_lock);

  EXPECT_EQ(RequestedTitles(), std::vector<std::string>{"乙"});
  EXPECT_EQ(shown_while_searching, "正在查询...");
  EXPECT_EQ(active_while_searching, 1);
  EXPECT_EQ(Status(1), "已降权或屏蔽");
  EXPECT_EQ(Status(0), "");
  EXPECT_EQ(context.tally.Snapshot().demoted, 1);
  EXPECT_EQ(context.tally.Snapshot().active, 0);
}

TEST_F(RowCommandsTest, WithoutSelectionTheRowCommandsDoNothing) {
  Stock({{.title = "甲"}});

  // With one row stocked only index 0 is valid, so 1 is the first index past the end.
  for (const int row : {-1, 1, INT_MIN}) {
    QuerySelectedRow(context, row);
    OpenSearchInBrowser(context, row);
  }
  context.workers.WaitUntilIdle();

  EXPECT_TRUE(RequestedOffsets().empty());
  EXPECT_TRUE(window.OpenedAddresses().empty());
  EXPECT_EQ(Status(0), "");
}

TEST_F(RowCommandsTest, WebQueryOpensTheFirstResultPage) {
  Stock({{.title = "甲"}, {.title = "围巾", .price = "8.00", .status = "状态正常"}});

  OpenSearchInBrowser(context, 1);

  // The title goes out as percent-encoded GBK: 围 is CE A7, 巾 is BD ED. The price serves as both
  // bounds, and the filter decodes to reserve_price[8.00,8.00].
  EXPECT_EQ(window.OpenedAddresses(),
            std::vector<std::string>{
                context.http.Hosts().search +
                "/search?q=%CE%A7%BD%ED&tab=coefp&sort=sale-desc&start_price=8.00&end_price=8.00"
                "&filter=reserve_price%5B8.00%2C8.00%5D&s=0"});
  EXPECT_TRUE(RequestedOffsets().empty());
  EXPECT_EQ(Status(1), "状态正常");
  EXPECT_EQ(context.tally.Snapshot().normal, 0);
}

TEST_F(RowCommandsTest, TickDemotedRowsTicksExactlyTheDemotedOnes) {
  Stock({{.title = "甲", .status = "状态正常"},
         {.title = "乙", .status = "已降权或屏蔽"},
         {.title = "丙"},
         {.title = "丁", .status = "已降权或屏蔽"},
         {.title = "戊", .status = "查询失败"},
         {.title = "己", .status = "正在查询..."}});
  // Ticking every row first proves the command also clears ticks: rows 0, 2, 4 and 5 must lose
  // theirs.
  const int rows = context.items.Count();
  for (int i = 0; i < rows; ++i) {
    context.items.SetTicked(i, true);
  }

  TickDemotedRows(context.items);

  std::vector<bool> ticked;
  for (int i = 0; i < rows; ++i) {
    ticked.push_back(context.items.At(i)->ticked);
  }
  EXPECT_EQ(ticked, (std::vector<bool>{false, true, false, true, false, false}));
}

}  // namespace
}  // namespace quorvane::test
