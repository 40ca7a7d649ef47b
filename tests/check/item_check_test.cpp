/*
 * Runs CheckListRow against the simulated search and compares what was requested, what the row
 * shows and what the tally counted. A test stocks a row, may then replace what "/search" answers
 * or relist the row, and reads the results as soon as the call returns. CheckListRow takes row
 * numbers from 1, while Status, Link and Relist take indexes from 0, so row 1 is read back as
 * Status(0). The last test leaves the search out and sets verdicts directly on a list.
 */
#include <gtest/gtest.h>

#include <climits>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "app/row_checks.h"
#include "check/search_url.h"
#include "check_fixture.h"
#include "tableio/verdict_text.h"
#include "text/gbk_codec.h"

namespace quorvane::test {
namespace {

using Offsets = std::vector<std::string>;
// A page holds 40 results, so page index 6 starts at 240. Seven pages are the most a check reads,
// even when ten are on offer.
const Offsets kSevenPages = {"0", "40", "80", "120", "160", "200", "240"};

using ItemCheckTest = CheckTest;

// search_page counts from 0, with -1 for an item the search never shows; offsets are the "s"
// values expected, in order.
struct PagingCase {
  const char* name;
  int search_result_pages;
  int search_page;
  Offsets offsets;
  const char* status;
};

// GoogleTest finds this overload by the argument's type and prints the name in place of the raw
// bytes of the struct.
void PrintTo(const PagingCase& c, std::ostream* out) {
  *out << c.name;
}

class ItemCheckPaging : public CheckTest, public ::testing::WithParamInterface<PagingCase> {};

// With three pages and the mark on index 2, the check asks for 0, 40 and 80; with the mark on
// index 0 it stops after 0, although more pages are offered.
TEST_P(ItemCheckPaging, ReadsThePagesOnOfferUntilTheOneHoldingTheMark) {
  const PagingCase& c = GetParam();
  Stock({{.title = "碎花连衣裙",
          .search_page = c.search_page,
          .search_result_pages = c.search_result_pages}});
  std::vector<std::string> shown_while_searching;
  // The observer runs on the server's thread and fills a vector that belongs to the test's thread.
  std::mutex shown_lock;
  // Has to follow Stock, which serves the market without an observer.
  Serve([&](const sim::RecordedRequest&) {
    std::lock_guard guard(shown_lock);
    shown_while_searching.push_back(Status(0));
  });

  CheckListRow(context, 1);

  EXPECT_EQ(RequestedOffsets(), c.offsets);
  EXPECT_EQ(Status(0), c.status);
  // One entry per request: the row must show the searching text before the first page is asked for
  // and keep it through the last.
  EXPECT_EQ(shown_while_searching, std::vector<std::string>(c.offsets.size(), "正在查询..."));
  const CheckTally::Counts counts = context.tally.Snapshot();
  // The cases expect one of two statuses, so whatever is not normal counts as demoted. Converting
  // to std::string compares the text, not the pointers.
  const bool normal = std::string(c.status) == "状态正常";
  EXPECT_EQ(counts.normal, normal ? 1 : 0);
  EXPECT_EQ(counts.demoted, normal ? 0 : 1);
  EXPECT_EQ(counts.failed, 0);
  EXPECT_EQ(counts.active, 0);
}

// Index 6 is the last page within reach: a mark there is found at offset 240, while one on index 7
// would need offset 280 and ends as demoted. The names become part of the test names, so they must
// be unique and hold no blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Pages, ItemCheckPaging,
    ::testing::Values(PagingCase{"OnePageFound", 1, 0, {"0"}, "状态正常"},
                      PagingCase{"OnePageNotFound", 1, -1, {"0"}, "已降权或屏蔽"},
                      PagingCase{"ThreePagesMarkOnLast", 3, 2, {"0", "40", "80"}, "状态正常"},
                      PagingCase{"ThreePagesNotFound", 3, -1, {"0", "40", "80"}, "已降权或屏蔽"},
                      PagingCase{"MarkOnFirstOfThreeEndsThePaging", 3, 0, {"0"}, "状态正常"},
                      PagingCase{"MarkOnFirstOfTenEndsThePaging", 10, 0, {"0"}, "状态正常"},
                      PagingCase{
                          "MarkOnFifthOfNine", 9, 4, {"0", "40", "80", "120", "160"}, "状态正常"},
                      PagingCase{"MarkOnSeventhPage", 7, 6, kSevenPages, "状态正常"},
                      PagingCase{"MarkOnEighthPageIsNeverRead", 10, 7, kSevenPages, "已降权或屏蔽"},
                      PagingCase{"NeverShown", 10, -1, kSevenPages, "已降权或屏蔽"}),
    [](const auto& param) { return std::string(param.param.name); });

// The pager stands behind the results: a marker that opens the page is something else.
TEST_F(ItemCheckTest, NextPageMarkerCountsOnlyAfterThePagesFirstByte) {
  // Pages are matched as GBK bytes, so the marker is converted from the UTF-8 of this source.
  const std::string marker = Utf8ToGbk("><span>下一页</span>");
  struct Case {
    std::string page;
    Offsets offsets;
  };
  // At byte 0 the marker is ignored and paging ends after one page. One blank before it is enough
  // to make it count, and as the same page answers every request, paging then runs to the limit of
  // seven.
  const std::vector<Case> cases = {
      {marker + " results", {"0"}},
      {" " + marker, kSevenPages},
      {"results" + marker + "more", kSevenPages},
  };
  Stock({{.title = "碎花连衣裙"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    // Drops the previous case's requests, which would otherwise be counted again.
    server.ClearRequests();
    // WholePage appends behind the text, so the marker keeps its position. The result it adds has
    // another id than the stocked item, so no mark ends the paging early.
    server.Route("/search", [&c](const sim::RecordedRequest&) {
      return sim::Reply{200, {}, WholePage(c.page)};
    });
    CheckListRow(context, 1);
    EXPECT_EQ(RequestedOffsets(), c.offsets);
  }
}

TEST_F(ItemCheckTest, SearchAddressNamesThePriceFourTimesAndTheTitleInGbk) {
  Stock({{.title = "男士 T恤-2024", .price = "12.50"}});

  CheckListRow(context, 1);

  const std::vector<sim::RecordedRequest> requests = server.RequestsTo("/search");
  ASSERT_EQ(requests.size(), 1u);
  // The blank becomes %20 rather than a plus sign, the hyphen is escaped too, and each Chinese
  // character gives two escaped GBK bytes.
  EXPECT_EQ(requests[0].target,
            "/search?q=%C4%D0%CA%BF%20T%D0%F4%2D2024"
            "&tab=coefp&sort=sale-desc&start_price=12.50&end_price=12.50"
            "&filter=reserve_price%5B12.50%2C12.50%5D&s=0");
  EXPECT_EQ(requests[0].QueryValue("q"), "\xC4\xD0\xCA\xBF T\xD0\xF4-2024");
  EXPECT_EQ(Status(0), "状态正常");
}

TEST_F(ItemCheckTest, SearchUrlStartsAtTheSearchHostAndEndsAtTheOffset) {
  // Hosts().search already carries the scheme, as the path follows it directly.
  EXPECT_EQ(SearchUrl(context.http.Hosts().search, "a b", "8.00", 240),
            context.http.Hosts().search +
                "/search?q=a%20b&tab=coefp&sort=sale-desc&start_price=8.00&end_price=8.00"
                "&filter=reserve_price%5B8.00%2C8.00%5D&s=240");
}

// status, failed and demoted are what the row and the tally must hold after one check with this
// fault.
struct TransportCase {
  const char* name;
  sim::Fault fault;
  const char* status;
  int failed;
  int demoted;
};

void PrintTo(const TransportCase& c, std::ostream* out) {
  *out << c.name;
}

class ItemCheckFailure : public CheckTest, public ::testing::WithParamInterface<TransportCase> {};

// A search that could not be read says nothing about the item, and neither does an error page.
TEST_P(ItemCheckFailure, BrokenSearchIsAFailureNotADemotion) {
  const TransportCase& c = GetParam();
  // Five pages are offered, so a single request for offset 0 shows that a failure ends the paging
  // and that these faults are not retried.
  Stock({{.title = "羊毛围巾", .search_result_pages = 5}});
  server.InjectFault("/search", c.fault);
  // Compared again after the check: a failing search must still give back its place in the active
  // count.
  const std::int32_t active_before = context.tally.Snapshot().active;

  CheckListRow(context, 1);

  EXPECT_EQ(RequestedOffsets(), Offsets{"0"});
  EXPECT_EQ(Status(0), c.status);
  const CheckTally::Counts counts = context.tally.Snapshot();
  EXPECT_EQ(counts.failed, c.failed);
  EXPECT_EQ(counts.demoted, c.demoted);
  EXPECT_EQ(counts.normal, 0);
  EXPECT_EQ(counts.active, active_before);
}

// The connection breaks at the start of the body, then 200 bytes into it, and last a complete
// reply comes with status 500. They end alike, as one failure and no demotion.
INSTANTIATE_TEST_SUITE_P(
    Faults, ItemCheckFailure,
    ::testing::Values(TransportCase{"ResetBeforeTheBody",
                                    {.kind = sim::FaultKind::kResetMidBody, .at_byte = 0},
                                    "查询失败",
                                    1,
                                    0},
                      TransportCase{"ResetMidBody",
                                    {.kind = sim::FaultKind::kResetMidBody, .at_byte = 200},
                                    "查询失败",
                                    1,
                                    0},
                      TransportCase{
                          "ErrorStatusPage",
                          {.kind = sim::FaultKind::kErrorStatus, .status = 500, .body = "busy"},
                          "查询失败",
                          1,
                          0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ItemCheckTest, MarkFoundBeforeAFailureIsNormal) {
  // With five pages on offer, stopping after offset 0 is due to the mark and not to a missing next
  // page.
  Stock({{.title = "羊毛围巾", .search_page = 0, .search_result_pages = 5}});
  // The first page is answered; the second would break off, but is never asked for.
  Serve([this](const sim::RecordedRequest& request) {
    if (request.QueryValue("s") == "0") {
      server.InjectFault("/search", {.kind = sim::FaultKind::kResetMidBody, .times = 1});
    }
  });

  CheckListRow(context, 1);

  EXPECT_EQ(RequestedOffsets(), (Offsets{"0"}));
  EXPECT_EQ(Status(0), "状态正常");
  EXPECT_EQ(context.tally.Snapshot().normal, 1);
}

// Without an item number there is no mark to look for, and a price that is not a plain decimal
// number would ask for something else: neither is searched, and neither is a verdict.
TEST_F(ItemCheckTest, LinkWithoutNumberOrPriceNotPlainIsNotSearched) {
  // The first two links lack a number; the other rows have one and fail on the price. An ampersand
  // would add parameters to the query, and a "#" would cut off the rest of the address.
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"", "9.90"},
      {"https://item.taobao.com/item.htm?spm=1", "9.90"},
      {"https://item.taobao.com/item.htm?id=5200000000", "59.00&q=x&s=999"},
      {"https://item.taobao.com/item.htm?id=5200000000", "59.00#a"},
      {"https://item.taobao.com/item.htm?id=5200000000", "1.2.3"},
      {"https://item.taobao.com/item.htm?id=5200000000", "."},
      {"https://item.taobao.com/item.htm?id=5200000000", ""},
      {"https://item.taobao.com/item.htm?id=5200000000", "-5"},
      {"https://item.taobao.com/item.htm?id=5200000000", "\xA3\xB1"},  // a full-width digit
  };
  Stock({{.title = "碎花连衣裙"}});
  for (const auto& [link, price] : rows) {
    SCOPED_TRACE(link + " " + price);
    // Sets the link as given, whereas Stock would replace the empty one with a default. The new
    // row also starts without the failure of the previous pass.
    Relist(0, link, price);
    CheckListRow(context, 1);
    EXPECT_EQ(Status(0), "查询失败");
  }
  EXPECT_TRUE(RequestedOffsets().empty());
  const CheckTally::Counts counts = context.tally.Snapshot();
  // The tally adds up over the loop: nine rows, nine failures.
  EXPECT_EQ(counts.failed, static_cast<int>(rows.size()));
  EXPECT_EQ(counts.normal + counts.demoted, 0);
}

// Blanks around a plain price are trimmed; what is searched is the number alone.
TEST_F(ItemCheckTest, PriceWithBlanksAroundItIsSearchedWithoutThem) {
  Stock({{.title = "碎花连衣裙", .price = "12.50"}});
  // Puts the blanks in the row alone; the marketplace keeps the plain 12.50.
  Relist(0, Link(0), " \t12.50 ");

  CheckListRow(context, 1);

  const std::vector<sim::RecordedRequest> requests = server.RequestsTo("/search");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_NE(requests[0].target.find("&start_price=12.50&end_price=12.50"
                                    "&filter=reserve_price%5B12.50%2C12.50%5D&s=0"),
            std::string::npos);
  EXPECT_EQ(Status(0), "状态正常");
}

TEST_F(ItemCheckTest, SearchUrlEncodesAPriceSoItCannotChangeTheQuery) {
  // CheckListRow refuses such a price before searching, yet SearchUrl escapes it on its own, in
  // all four places: "&" as %26, "=" as %3D and "#" as %23.
  EXPECT_EQ(SearchUrl(context.http.Hosts().search, "a", "59.00&q=x#a", 0),
            context.http.Hosts().search +
                "/search?q=a&tab=coefp&sort=sale-desc&start_price=59.00%26q%3Dx%23a"
                "&end_price=59.00%26q%3Dx%23a&filter=reserve_price%5B59.00%26q%3Dx%23a%2C"
                "59.00%26q%3Dx%23a%5D&s=0");
}

TEST_F(ItemCheckTest, VerdictForARowRefilledMeanwhileIsDropped) {
  // Never shown by the search, so the old row would have been demoted had it stayed.
  Stock({{.title = "旧宝贝", .search_page = -1}});
  // A listing empties the list and fills it again while the search is being read.
  Serve([this](const sim::RecordedRequest&) {
    context.items.Clear();
    // Takes the same index and ordinal as the old row and differs in its link, so a verdict
    // matched by position alone would land on the wrong item.
    Item refilled =
        MakeItem("1", Utf8ToGbk("新宝贝"), {}, "https://item.taobao.com/item.htm?id=5299999999");
    context.items.Append(std::move(refilled));
  });

  CheckListRow(context, 1);

  EXPECT_EQ(Status(0), "");
  const CheckTally::Counts counts = context.tally.Snapshot();
  // A dropped verdict is not counted either, and the active count still returns to zero.
  EXPECT_EQ(counts.normal + counts.demoted + counts.failed, 0);
  EXPECT_EQ(counts.active, 0);
}

TEST_F(ItemCheckTest, RowOutsideTheTableIsNotSearched) {
  Stock({{.title = "碎花连衣裙"}});
  // One row is stocked, so 0 and 2 lie just outside. INT_MIN is there because taking 1 from it to
  // get an index would overflow.
  for (std::int32_t row : {0, -1, 2, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(row);
    CheckListRow(context, row);
  }
  EXPECT_TRUE(RequestedOffsets().empty());
  EXPECT_EQ(Status(0), "");
  // Unlike a row with a bad price, a row that does not exist is not counted as failed.
  const CheckTally::Counts counts = context.tally.Snapshot();
  EXPECT_EQ(counts.normal + counts.demoted + counts.failed + counts.active, 0);
}

// A verdict reaches its own row only, and shows as its status text, byte for byte in GBK.
TEST(VerdictInTheList, ShowsItsTextInItsRowAndNowhereElse) {
  struct Case {
    VerdictKind kind;
    int row;  // 0-based
    std::string expected;
  };
  const std::string before = "\xD7\xB4\xCC\xAC\xD5\xFD\xB3\xA3";  // the normal row's
  // The first five cases write to the existing row and expect the new text. The last three name an
  // index the one-item list does not have, 1 being just past its end, and expect the row
  // unchanged.
  const std::vector<Case> cases = {
      {VerdictKind::kDemoted, 0, "\xD2\xD1\xBD\xB5\xC8\xA8\xBB\xF2\xC6\xC1\xB1\xCE"},
      {VerdictKind::kNormal, 0, "\xD7\xB4\xCC\xAC\xD5\xFD\xB3\xA3"},
      {VerdictKind::kChecking, 0, "\xD5\xFD\xD4\xDA\xB2\xE9\xD1\xAF..."},
      {VerdictKind::kFailed, 0, "\xB2\xE9\xD1\xAF\xCA\xA7\xB0\xDC"},
      {VerdictKind::kUnchecked, 0, ""},
      {VerdictKind::kDemoted, -1, before},
      {VerdictKind::kDemoted, 1, before},
      {VerdictKind::kDemoted, INT_MIN, before},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row);
    ItemList items;
    Item item = MakeItem("1", {}, {}, "https://item.taobao.com/item.htm?id=5200000000");
    // Starting from normal makes a stray write visible and lets the unchecked case show that a
    // status can be emptied.
    item.verdict.kind = VerdictKind::kNormal;
    items.Append(item);
    Verdict verdict;
    verdict.kind = c.kind;
    // The link matches the row's in every case, so the index alone decides whether the verdict is
    // stored.
    items.SetVerdict(c.row, item.link, verdict);
    EXPECT_EQ(Utf8ToGbk(VerdictText(items.At(0)->verdict.kind)), c.expected);
    EXPECT_EQ(items.Count(), 1);
  }
}

}  // namespace
}  // namespace quorvane::test
