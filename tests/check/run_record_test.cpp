// A query run against the simulated marketplace records each verdict into a real history as it
// becomes known, and a history that refuses the run costs the run nothing.
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/query_run_start.h"
#include "app/selected_row_queries.h"
#include "check/item_search.h"
#include "check_fixture.h"
#include "history/history_recorder.h"
#include "history/history_store.h"
#include "refusing_port.h"
#include "settings/settings_keys.h"
#include "sim_hosts.h"
#include "texts/failure_text.h"

namespace quorvane::test {
namespace {

class RunRecordTest : public CheckTest {
 protected:
  RunRecordTest() : store(HistoryStore::Open(dir.path() / "history.sqlite3").value()) {}

  // The run, recording through a recorder of its own; what the recorder reported.
  std::vector<HistoryError> RunRecorded() {
    std::vector<HistoryError> reports;
    HistoryRecorder recorder(*store, [&](const HistoryError& error) { reports.push_back(error); });
    context.recorder = &recorder;
    StartQueryRun(context);
    context.workers.WaitUntilIdle();
    context.recorder = nullptr;
    return reports;
  }

  // The list's rows are the listing's of `source`, as if it had filled the list.
  void ListedFrom(const std::string& source) {
    std::vector<Item> rows = context.items.Snapshot();
    context.items.Clear();
    context.items.AppendListed(std::move(rows), source);
  }

  std::unique_ptr<HistoryStore> store;
};

TEST_F(RunRecordTest, RecordsEveryVerdictOfTheRunWithItsRankAndReason) {
  Stock({{.title = "台灯"},
         {.title = "灯泡", .search_page = -1, .search_result_pages = 2},
         {.title = "灯罩", .search_page = 2, .search_result_pages = 4},
         {.title = "灯座", .price = "九块九"},
         {.title = "灯绳", .status = "状态正常"},
         {.title = "灯芯", .link = "https://item.taobao.com/item.htm?spm=1"}});
  ListedFrom("https://shop.example/");

  EXPECT_TRUE(RunRecorded().empty());

  const std::optional<HistoryRun> run = store->LatestRun().value();
  ASSERT_TRUE(run);
  EXPECT_EQ(run->source, "https://shop.example/");
  std::vector<HistoryEntry> recorded = store->RunVerdicts(run->id).value();
  // Checks overlap: the order they end in is not the rows' order.
  std::ranges::sort(recorded, {}, [](const HistoryEntry& e) { return e.verdict.item; });
  // Not the row that had its verdict before the run, nor the one whose link names no item.
  ASSERT_EQ(recorded.size(), 4u);
  for (const HistoryEntry& entry : recorded) {
    const int row = std::stoi(entry.verdict.item.substr(entry.verdict.item.size() - 1));
    SCOPED_TRACE(row);
    const Item item = context.items.At(row).value();
    EXPECT_EQ(entry.verdict.kind, item.verdict.kind);
    EXPECT_EQ(entry.verdict.Rank(), item.verdict.rank);
    EXPECT_EQ(entry.verdict.pages_read, item.verdict.pages_read);
    EXPECT_EQ(entry.verdict.title, item.title);
    EXPECT_EQ(entry.verdict.price, item.price);
  }
  EXPECT_EQ(recorded[0].verdict.item, "5200000000");
  EXPECT_EQ(recorded[0].verdict.page, 1);
  EXPECT_EQ(recorded[1].verdict.kind, VerdictKind::kDemoted);
  EXPECT_EQ(recorded[1].verdict.pages_read, 2);
  EXPECT_EQ(recorded[2].verdict.page, 3);
  EXPECT_EQ(recorded[3].verdict.kind, VerdictKind::kFailed);
  EXPECT_EQ(recorded[3].verdict.failure, "refused-input: the price is no plain number");
}

// Every row due again, with `price` for the third one, as a new listing would give them.
void Relisted(ItemList& items, const std::string& price) {
  std::vector<Item> rows = items.Snapshot();
  for (Item& row : rows) {
    row.verdict = {};
  }
  rows.at(2).price = price;
  std::string source = items.Source();
  items.Clear();
  items.AppendListed(std::move(rows), std::move(source));
}

TEST_F(RunRecordTest, EachVerdictCarriesTheItemsCheckAndStandingBeforeIt) {
  Stock({{.title = "台灯"}, {.title = "灯泡", .search_page = -1}, {.title = "灯罩"}});
  ListedFrom("https://shop.example/");
  ASSERT_TRUE(RunRecorded().empty());
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(context.items.At(row)->verdict.before, VerdictBefore{}) << row;
  }

  // The first item drops, the second comes back, the third cannot be searched for.
  market.items[0].search_page = -1;
  market.items[1].search_page = 0;
  Serve();
  Relisted(context.items, "九块九");
  ASSERT_TRUE(RunRecorded().empty());
  const Verdict dropped = context.items.At(0)->verdict;
  EXPECT_EQ(dropped.kind, VerdictKind::kDemoted);
  EXPECT_EQ(dropped.before.last, VerdictKind::kNormal);
  EXPECT_NE(dropped.before.last_checked_at, std::chrono::system_clock::time_point{});
  EXPECT_TRUE(ChangedStanding(dropped));
  EXPECT_TRUE(ChangedStanding(context.items.At(1)->verdict));
  const Verdict failed = context.items.At(2)->verdict;
  EXPECT_EQ(failed.kind, VerdictKind::kFailed);
  EXPECT_EQ(failed.before.last, VerdictKind::kNormal);
  EXPECT_FALSE(ChangedStanding(failed));

  // Found again after the failure: the standing before is still the normal one of the first run.
  Relisted(context.items, "9.90");
  ASSERT_TRUE(RunRecorded().empty());
  const Verdict again = context.items.At(2)->verdict;
  EXPECT_EQ(again.kind, VerdictKind::kNormal);
  EXPECT_EQ(again.before.last, VerdictKind::kFailed);
  EXPECT_EQ(again.before.standing, VerdictKind::kNormal);
  EXPECT_FALSE(ChangedStanding(again));
  EXPECT_FALSE(ChangedStanding(context.items.At(0)->verdict));
  EXPECT_EQ(context.items.At(0)->verdict.before.standing, VerdictKind::kDemoted);
}

// A run the history cannot start (another program holds its write lock past the busy time-out):
// none of its verdicts lands in the run before it, each item's standing before is still read,
// and the failure is said once.
TEST_F(RunRecordTest, ARunThatCouldNotStartRecordsNothingYetReadsTheStandingsBefore) {
  Stock({{.title = "台灯"}, {.title = "灯泡", .search_page = -1}, {.title = "灯罩"}});
  std::vector<HistoryError> reports;
  HistoryRecorder recorder(*store, [&](const HistoryError& error) { reports.push_back(error); });
  context.recorder = &recorder;
  StartQueryRun(context);
  context.workers.WaitUntilIdle();
  ASSERT_TRUE(reports.empty());
  const std::int64_t before = store->LatestRun().value()->id;

  market.items[0].search_page = -1;
  market.items[1].search_page = 0;
  Serve();
  Relisted(context.items, "9.90");
  SQLite::Database writer(dir.path() / "history.sqlite3", SQLite::OPEN_READWRITE);
  writer.exec("BEGIN IMMEDIATE");
  StartQueryRun(context);
  context.workers.WaitUntilIdle();
  writer.exec("ROLLBACK");
  context.recorder = nullptr;

  ASSERT_EQ(reports.size(), 1u) << "said once";
  EXPECT_EQ(reports[0].file.filename(), "history.sqlite3");
  EXPECT_EQ(store->LatestRun().value()->id, before);
  EXPECT_EQ(store->RunVerdicts(before).value().size(), 3u);
  EXPECT_TRUE(ChangedStanding(context.items.At(0)->verdict));
  EXPECT_TRUE(ChangedStanding(context.items.At(1)->verdict));
}

// An item the page names outside its links was found on that page at no place: it is kept so.
TEST_F(RunRecordTest, AnItemFoundOutsideTheLinksIsKeptWithItsPageAndNoPlace) {
  Stock({{.title = "台灯"}});
  server.Route("/search", [this](const sim::RecordedRequest&) {
    return sim::Reply{200, {}, WholePage("<p>" + Link(0) + "</p>")};
  });

  ASSERT_TRUE(RunRecorded().empty());

  const std::vector<HistoryEntry> recorded =
      store->RunVerdicts(store->LatestRun().value()->id).value();
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].verdict.kind, VerdictKind::kNormal);
  EXPECT_EQ(recorded[0].verdict.page, 1);
  EXPECT_EQ(recorded[0].verdict.place, std::nullopt);
}

// Whatever ok.ini remembers of the last listing: the list is not that listing's.
TEST_F(RunRecordTest, ARunOfAListNoListingNamedIsKeptAsOfNoKnownSource) {
  settings.WriteSetting(kSettingsSection, kShopAddressKey, "https://shop.example/");
  settings.WriteSetting(kSettingsSection, kShopSourceKey, "1");
  Stock({{.title = "台灯"}});

  EXPECT_TRUE(RunRecorded().empty());

  const std::optional<HistoryRun> run = store->LatestRun().value();
  ASSERT_TRUE(run);
  EXPECT_EQ(run->source, "-");
  EXPECT_EQ(store->RunVerdicts(run->id).value().size(), 1u);
}

TEST_F(RunRecordTest, VerdictsTheHistoryRefusesAreReportedOnceAndTheRunGoesOn) {
  // Item numbers longer than the history keeps.
  const std::string too_long = "https://item.taobao.com/item.htm?id=" + std::string(40, '7');
  Stock({{.title = "台灯", .link = too_long + "1"},
         {.title = "灯泡"},
         {.title = "灯罩", .link = too_long + "2"}});

  const std::vector<HistoryError> reports = RunRecorded();

  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].file.filename(), "history.sqlite3");
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(Status(row), "状态正常") << row;
  }
  const std::optional<HistoryRun> run = store->LatestRun().value();
  ASSERT_TRUE(run);
  const std::vector<HistoryEntry> recorded = store->RunVerdicts(run->id).value();
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].verdict.item, "5200000001");
}

// A refused connection, a 503 and a redirect to another host each keep their reason in the
// history, which the front ends show in the seller's words.
TEST_F(RunRecordTest, AFailedCheckKeepsItsReasonForTheHistorysTexts) {
  Stock({{.title = "台灯"}});
  const Item item = context.items.At(0).value();
  RefusingPort refusing;
  sim::MarketSim elsewhere;
  MarketHosts refused = HostsOf(server);
  refused.search = "http://" + refusing.HostPort();
  const struct {
    const char* name;
    MarketHosts hosts;
    std::optional<sim::Fault> fault;
    const char* shown;  // UTF-8
  } cases[] = {
      {"refused", refused, std::nullopt, "无法连接"},
      {"503", HostsOf(server),
       sim::Fault{.kind = sim::FaultKind::kErrorStatus,
                  .status = 503,
                  .body = "busy",
                  .headers = {{"Retry-After", "0"}}},
       "服务器返回503，要求稍后再试"},
      {"elsewhere", HostsOf(server),
       sim::Fault{.kind = sim::FaultKind::kRedirect, .location = elsewhere.BaseUrl() + "/search"},
       "跳转到其他网站"},
  };
  HistoryRecorder recorder(*store, [](const HistoryError&) {});
  recorder.StartRun("https://shop.example/", 3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.ClearFaults();
    if (c.fault) {
      server.InjectFault("/search", *c.fault);
    }
    HttpClient http(c.hosts, CheckHttpOptions());
    const Verdict verdict = CheckItem(http, item, [](std::chrono::milliseconds, bool) {});
    ASSERT_EQ(verdict.kind, VerdictKind::kFailed);
    recorder.Record(item, verdict);
    const std::vector<HistoryEntry> history = store->ItemHistory("5200000000", 1).value();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(RecordedFailureText(history.front().verdict.failure), c.shown);
  }
  server.ClearFaults();
}

// A run, two single queries, then a run the window's closing ends after its first searches: the
// first run's tally holds its own checks only, the single queries are in their items' histories,
// and the second run is marked as not complete, its rate over what it checked.
TEST_F(RunRecordTest, SingleQueriesAreKeptApartAndARunEndedEarlyIsMarked) {
  std::vector<StockedItem> stock;
  for (int n = 0; n < 12; ++n) {
    stock.push_back({.title = "灯" + std::to_string(n), .search_page = n < 3 ? -1 : 0});
  }
  Stock(stock);
  ListedFrom("https://shop.example/");
  ASSERT_TRUE(RunRecorded().empty());

  HistoryRecorder recorder(*store, [](const HistoryError&) {});
  context.recorder = &recorder;
  for (const int row : {0, 5}) {
    QuerySelectedRow(context, row);
    context.workers.WaitUntilIdle();
  }
  context.recorder = nullptr;

  std::atomic<int> searches{0};
  Serve([&](const sim::RecordedRequest&) {
    if (++searches == 2) {
      context.http.Stop();
    }
  });
  Relisted(context.items, "9.90");
  ASSERT_TRUE(RunRecorded().empty());

  const std::vector<RunTally> tallies =
      store->RunTallies("https://shop.example/", std::chrono::sys_seconds{}).value();
  ASSERT_EQ(tallies.size(), 2u);
  EXPECT_EQ(tallies[0].normal, 9);
  EXPECT_EQ(tallies[0].demoted, 3);
  EXPECT_EQ(tallies[0].failed, 0);
  EXPECT_TRUE(tallies[0].complete);
  EXPECT_LT(tallies[1].normal + tallies[1].demoted + tallies[1].failed, 12);
  EXPECT_FALSE(tallies[1].complete);
  EXPECT_EQ(store->LatestRun().value()->id, tallies[1].run);

  const std::vector<HistoryEntry> first = store->ItemHistory("5200000000", 10).value();
  ASSERT_GE(first.size(), 2u);
  // Newest first: the single query, after the run's verdict.
  const auto single = std::ranges::find(first, RunKind::kSingleQuery, &HistoryEntry::run_kind);
  ASSERT_NE(single, first.end());
  EXPECT_EQ(single->verdict.kind, VerdictKind::kDemoted);
  EXPECT_EQ(single->source, "https://shop.example/");
  EXPECT_EQ(first.back().run_kind, RunKind::kQueryRun);
}

TEST_F(RunRecordTest, ASingleQueryBeforeAnyRunIsKeptInTheItemsHistory) {
  Stock({{.title = "台灯"}});
  HistoryRecorder recorder(*store, [](const HistoryError&) {});
  context.recorder = &recorder;
  QuerySelectedRow(context, 0);
  context.workers.WaitUntilIdle();
  context.recorder = nullptr;

  const std::vector<HistoryEntry> history = store->ItemHistory("5200000000", 10).value();
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].run_kind, RunKind::kSingleQuery);
  EXPECT_EQ(history[0].verdict.kind, VerdictKind::kNormal);
  // A single query is no run: there is no last run to report, and no rate.
  EXPECT_FALSE(store->LatestRun().value());
  EXPECT_TRUE(store->RunTallies("-", std::chrono::sys_seconds{}).value().empty());
}

}  // namespace
}  // namespace quorvane::test
