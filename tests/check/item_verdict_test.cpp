// What a check concludes from what the search answered: the verdict table, request by request,
// and the item's mark against numbers that resemble it.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "app/row_checks.h"
#include "check/item_mark.h"
#include "check_fixture.h"
#include "text/gbk_codec.h"

namespace quorvane::test {
namespace {

using namespace std::chrono_literals;

// What the search answers one request with, in the order the requests come.
enum class Answer {
  kMarkAndNext,    // a whole page with the item and a next page
  kMark,           // a whole page with the item, the last one
  kNoMarkAndNext,  // a whole page of other items and a next page
  kNoMark,         // a whole page of other items, the last one
  kShort,          // 200, but only a verification prompt
  kLoginRedirect,  // 302 to another origin, which answers the next request
  kInnerRedirect,  // 302 to the same address on the search host's own origin
  kTooMany,        // 429, Retry-After: 1
  kBusyNow,        // 503, Retry-After: 0
  kErrorWithMark,  // 500 with a whole page holding the item
  kBreak,          // the connection drops mid-body
  kMarkIn29999,    // 200 with the item, but one byte short of a whole page
  kMarkIn10000,    // 200 with the item, a third of a whole page
  kMarkIn30000,    // 200 with the item, exactly as long as a whole page must be
};

struct VerdictCase {
  const char* name;
  std::vector<Answer> answers;
  const char* status;  // UTF-8
  // How many of the answers are asked for; all of them unless the paging ends before.
  std::size_t asked = 0;
};

void PrintTo(const VerdictCase& c, std::ostream* out) {
  *out << c.name;
}

// 40 results; the item's link among them where the answer says so.
std::string Results(const std::string& link, bool mark, bool next) {
  std::string page = "<html><body><div class=\"items\">\n";
  for (int i = 0; i < 40; ++i) {
    const std::string result =
        mark && i == 7 ? link
                       : "https://item.taobao.com/item.htm?id=" + std::to_string(9900000000LL + i);
    page += "<div class=\"item\"><a href=\"" + result + "\">x</a></div>\n";
  }
  page += "</div>";
  if (next) {
    page += "<a class=\"next\"" + Utf8ToGbk("><span>下一页</span>") + "</a>";
  }
  return page + "\n";
}

// A whole page of those results.
std::string ResultPage(const std::string& link, bool mark, bool next) {
  return WholePage(Results(link, mark, next));
}

// A page of 40 results with the item among them, made exactly `bytes` long.
std::string SizedPage(const std::string& link, std::size_t bytes) {
  std::string page = Results(link, true, false) + "<!--";
  page.append(bytes - page.size() - 3, 'x');
  return page + "-->";
}

class ItemVerdict : public CheckTest, public ::testing::WithParamInterface<VerdictCase> {
 protected:
  // Serves the answers in turn, recording when each request came.
  void Script(const std::vector<Answer>& answers) {
    const std::string link = Link(0);
    const std::string other_origin = "http://localhost:" + std::to_string(server.Port());
    server.Route(
        "/search", [this, answers, link, other_origin](const sim::RecordedRequest& request) {
          std::size_t turn = 0;
          {
            std::lock_guard guard(lock_);
            turn = arrivals_.size();
            arrivals_.push_back(std::chrono::steady_clock::now());
          }
          if (turn >= answers.size()) {
            return sim::Reply{404, {}, "no more answers"};
          }
          switch (answers[turn]) {
            case Answer::kMarkAndNext:
              return sim::Reply{200, {}, ResultPage(link, true, true)};
            case Answer::kMark:
              return sim::Reply{200, {}, ResultPage(link, true, false)};
            case Answer::kNoMarkAndNext:
              return sim::Reply{200, {}, ResultPage(link, false, true)};
            case Answer::kNoMark:
              return sim::Reply{200, {}, ResultPage(link, false, false)};
            case Answer::kShort:
              return sim::Reply{200, {}, Utf8ToGbk("<html>请拖动滑块完成验证</html>")};
            case Answer::kLoginRedirect:
              return sim::Reply{302, {{"Location", other_origin + request.target}}, ""};
            case Answer::kInnerRedirect:
              return sim::Reply{302, {{"Location", request.target + "&again=1"}}, ""};
            case Answer::kTooMany:
              return sim::Reply{429, {{"Retry-After", "1"}}, "slow down"};
            case Answer::kBusyNow:
              return sim::Reply{503, {{"Retry-After", "0"}}, "busy"};
            case Answer::kErrorWithMark:
              return sim::Reply{500, {}, ResultPage(link, true, false)};
            case Answer::kMarkIn29999:
              return sim::Reply{200, {}, SizedPage(link, 29999)};
            case Answer::kMarkIn10000:
              return sim::Reply{200, {}, SizedPage(link, 10000)};
            case Answer::kMarkIn30000:
              return sim::Reply{200, {}, SizedPage(link, 30000)};
            case Answer::kBreak:
              break;
          }
          sim::Reply broken{200, {}, ResultPage(link, true, false)};
          broken.fault = sim::Fault{.kind = sim::FaultKind::kResetMidBody, .at_byte = 1000};
          return broken;
        });
  }

  std::vector<std::chrono::steady_clock::time_point> Arrivals() {
    std::lock_guard guard(lock_);
    return arrivals_;
  }

 private:
  std::mutex lock_;
  std::vector<std::chrono::steady_clock::time_point> arrivals_;
};

// Every answer of the script is asked for, and nothing more, unless a page holding the mark
// ends the paging before the answers run out.
TEST_P(ItemVerdict, FollowsTheVerdictTable) {
  const VerdictCase& c = GetParam();
  Stock({{.title = "羊毛围巾"}});
  Script(c.answers);

  CheckListRow(context, 1);

  EXPECT_EQ(Status(0), c.status);
  EXPECT_EQ(Arrivals().size(), c.asked == 0 ? c.answers.size() : c.asked);
  const CheckTally::Counts counts = context.tally.Snapshot();
  EXPECT_EQ(counts.normal, std::string(c.status) == "状态正常" ? 1 : 0);
  EXPECT_EQ(counts.demoted, std::string(c.status) == "已降权或屏蔽" ? 1 : 0);
  EXPECT_EQ(counts.failed, std::string(c.status) == "查询失败" ? 1 : 0);
  EXPECT_EQ(counts.active, 0);
  // Only a failed check carries why: a page that failed after the item was found is no reason.
  const Verdict verdict = context.items.At(0)->verdict;
  EXPECT_EQ(verdict.failure.has_value(), std::string(c.status) == "查询失败");
}

using A = Answer;
INSTANTIATE_TEST_SUITE_P(
    Answers, ItemVerdict,
    ::testing::Values(
        VerdictCase{"FoundOnOnePage", {A::kMark}, "状态正常"},
        VerdictCase{"NotFoundOnEveryPage", {A::kNoMarkAndNext, A::kNoMark}, "已降权或屏蔽"},
        VerdictCase{
            "FoundOnPageOneWithPageTwoFailing", {A::kMarkAndNext, A::kBreak}, "状态正常", 1},
        VerdictCase{"FoundOnPageOneWithPageTwoRedirectedAway",
                    {A::kMarkAndNext, A::kLoginRedirect, A::kMark},
                    "状态正常",
                    1},
        VerdictCase{"NotFoundOnPageOneWithPageTwoRedirectedToALogin",
                    {A::kNoMarkAndNext, A::kLoginRedirect, A::kMark},
                    "查询失败"},
        VerdictCase{"FoundOnlyOnAnotherOrigin", {A::kLoginRedirect, A::kMark}, "查询失败"},
        VerdictCase{
            "FoundAfterARedirectWithinTheOrigin", {A::kInnerRedirect, A::kMark}, "状态正常"},
        VerdictCase{"ShortPageThenWholePageWithTheMark", {A::kShort, A::kMark}, "状态正常"},
        VerdictCase{"ShortPageThreeTimes", {A::kShort, A::kShort, A::kShort}, "查询失败"},
        VerdictCase{"ShortSecondPageThreeTimes",
                    {A::kNoMarkAndNext, A::kShort, A::kShort, A::kShort},
                    "查询失败"},
        VerdictCase{"ShortTwiceThenWhole", {A::kShort, A::kShort, A::kNoMark}, "已降权或屏蔽"},
        VerdictCase{"ThrottledThenWholePage", {A::kTooMany, A::kMark}, "状态正常"},
        VerdictCase{"BusyThreeTimes", {A::kBusyNow, A::kBusyNow, A::kBusyNow}, "查询失败"},
        VerdictCase{"BusyThenShortThenWhole", {A::kBusyNow, A::kShort, A::kNoMark}, "已降权或屏蔽"},
        VerdictCase{"ErrorStatusWithAWholePageHoldingTheMark", {A::kErrorWithMark}, "查询失败"},
        VerdictCase{"BrokenFirstPage", {A::kBreak}, "查询失败"},
        VerdictCase{"MarkOnAPageOneByteShortThreeTimes",
                    {A::kMarkIn29999, A::kMarkIn29999, A::kMarkIn29999},
                    "查询失败"},
        VerdictCase{"MarkOnAThirdOfAPageThreeTimes",
                    {A::kMarkIn10000, A::kMarkIn10000, A::kMarkIn10000},
                    "查询失败"},
        VerdictCase{"MarkOnAPageOfExactlyTheWholeLength", {A::kMarkIn30000}, "状态正常"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ItemVerdict, ThrottledPageIsAskedAgainNoSoonerThanRetryAfterSays) {
  Stock({{.title = "羊毛围巾"}});
  Script({Answer::kTooMany, Answer::kMark});

  CheckListRow(context, 1);

  EXPECT_EQ(Status(0), "状态正常");
  const auto arrivals = Arrivals();
  ASSERT_EQ(arrivals.size(), 2u);
  EXPECT_GE(arrivals[1] - arrivals[0], 1s);
}

// The mark is "id=" and the whole number, and the byte after it is no digit: numbers of any
// length, numbers that begin another item's number, and links with parameters after the id.
TEST_F(CheckTest, MarkIsTheWholeItemNumber) {
  const std::string item = "https://item.taobao.com/item.htm?id=";
  struct Row {
    StockedItem stocked;
    const char* status;
  };
  const std::vector<Row> rows = {
      // Only the longer number that begins with this one is on the page.
      {{.title = "围巾", .search_page = -1, .link = item + "5210000001"}, "已降权或屏蔽"},
      {{.title = "围巾", .search_page = 0, .link = item + "52100000019"}, "状态正常"},
      {{.title = "手套", .search_page = 0, .link = item + "52100000029&ns=1"}, "状态正常"},
      {{.title = "帽子", .search_page = -1, .link = item + "61234567890"}, "已降权或屏蔽"},
      {{.title = "帽子", .search_page = 0, .link = item + "612345678901"}, "状态正常"},
      {{.title = "袜子", .search_page = 0, .link = item + "612345678902&spm=a1z10"}, "状态正常"},
      {{.title = "鞋子", .search_page = 0, .link = item + "5200000006"}, "状态正常"},
      {{.title = "腰带", .search_page = -1, .link = item + "5200000007"}, "已降权或屏蔽"},
  };
  std::vector<StockedItem> stock;
  for (const Row& row : rows) {
    stock.push_back(row.stocked);
  }
  Stock(stock);

  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    SCOPED_TRACE(Link(i));
    CheckListRow(context, i + 1);
    EXPECT_EQ(Status(i), rows[static_cast<std::size_t>(i)].status);
  }
}

TEST(PageHoldsMark, OnlyTheItemsOwnIdParameter) {
  const struct {
    std::string_view page;
    bool holds;
  } cases[] = {
      {"id=123", true},
      {"item.htm?id=123&ns=1", true},
      {"item.htm?spm=a&amp;id=123\"", true},
      {"{\"id=123\"}", true},
      {"\xB0\x61id=123", true},  // after a two-byte character whose second byte is "a"
      {"id=1234", false},
      {"skuId=123", false},
      {"nid=123 ", false},
      {"user_id=123", false},
      {"x9id=123", false},
      {"skuId=123 item.htm?id=123", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    EXPECT_EQ(PageHoldsMark(c.page, "id=123"), c.holds);
  }
}

}  // namespace
}  // namespace quorvane::test
