// Every status line a listing or a query run gives, in either front end, against what it says.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "text/gbk_codec.h"
#include "texts/failure_text.h"
#include "texts/listing_texts.h"
#include "texts/run_texts.h"

namespace quorvane::test {
namespace {

using namespace std::chrono_literals;

std::string Framed(const FramedText& frame, std::string_view text) {
  return std::string(frame.before) + std::string(text) + std::string(frame.after);
}

Verdict Found(int page, int place) {
  Verdict verdict;
  verdict.kind = VerdictKind::kNormal;
  verdict.rank = SearchRank{page, place};
  return verdict;
}

TEST(StatusTexts, EveryLineOfAListingAndARunSaysItsKind) {
  Verdict demoted;
  demoted.kind = VerdictKind::kDemoted;
  Verdict failed;
  failed.kind = VerdictKind::kFailed;
  const Failure lost{Failure::Kind::kTransport, "reset"};
  const Failure answered{Failure::Kind::kStatus, "busy", 503};
  const struct {
    const char* kind;
    std::string said;
    const char* expected;
  } cases[] = {
      {"shop listing begins", std::string(ListingStartText(true)), "正在获取店铺中的宝贝！"},
      {"seller centre listing begins", std::string(ListingStartText(false)),
       "正在获取出售中的宝贝！"},
      {"page fetched", FetchingPageText(12), "正在获取第12页！"},
      {"address not remembered", std::string(ListingNotRememberedText()),
       "未能记住店铺地址和获取方式："},
      {"web session refused", std::string(SessionExpiredText()), "登陆已过期，请重新登陆..."},
      {"listing whole", ListingOutcomeText({.rows = 40}), "共找到：40个宝贝！"},
      {"listing with items not read whole", ListingOutcomeText({.rows = 3, .incomplete = 2}),
       "共找到：3个宝贝！（2个宝贝信息不全）"},
      {"shop page lost", ListingOutcomeText({.rows = 3, .failed_page = 2, .failure = lost}),
       "共找到：3个宝贝！（第2页获取失败：无法连接）"},
      {"on-sale page refused",
       ListingOutcomeText({.rows = 0, .failed_page = 1, .failure = answered, .shop_pages = false}),
       "共找到：0个宝贝！（第1页获取失败：服务器返回503）"},
      {"listing at its page bound", ListingOutcomeText({.rows = 9, .page_bound = 1000}),
       "共找到：9个宝贝！（已达到1000页上限，列表可能不全）"},
      {"listing at its item bound", ListingOutcomeText({.rows = 100000, .item_bound = 100000}),
       "共找到：100000个宝贝！（已达到100000个宝贝上限，列表可能不全）"},
      {"run ended", RunSummaryText({.normal = 30, .demoted = 10, .elapsed = 125s}),
       "全部完成！正常：30，降权：10，降权率：25%，用时：0小时2分5秒..."},
      {"run ended with failures",
       RunSummaryText({.normal = 1, .demoted = 1, .failed = 2, .elapsed = 3600s}),
       "全部完成！正常：1，降权：1，降权率：50%，失败：2，用时：1小时0分0秒..."},
      {"run gave up", RunStopText(RunStop::kTooManyFailures), "搜索连续失败，已停止查询..."},
      {"run ran out of rows", RunStopText(RunStop::kNone), ""},
      {"run ended by the closing window", RunStopText(RunStop::kEnding), ""},
      {"run progress (terminal)", RunProgressText(7, 12), "查询进度：7/12"},
      {"single query begins", Framed(SingleQueryFrame(), "台灯"), "正在查询：台灯..."},
      {"single query found", "台灯" + SingleVerdictText(Found(2, 5)), "台灯：状态正常 第2页第5位"},
      {"single query found on a page", "台灯" + SingleVerdictText(Found(3, 0)),
       "台灯：状态正常 第3页"},
      {"single query demoted", "台灯" + SingleVerdictText(demoted), "台灯：已降权或屏蔽"},
      {"single query failed", "台灯" + SingleVerdictText(failed), "台灯：查询失败"},
      {"no browser for the search", Framed(NoBrowserFrame(), "https://s.taobao.com/search?q=x"),
       "未能打开网页浏览器，请手动打开：https://s.taobao.com/search?q=x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(c.said, c.expected);
  }
}

// The status line takes GBK: the texts convert whole, full-width punctuation included.
TEST(StatusTexts, EveryCharacterOfTheTextsHasItsGbkBytes) {
  const std::vector<std::string> texts = {std::string(ListingStartText(true)),
                                          std::string(ListingStartText(false)),
                                          FetchingPageText(1),
                                          std::string(ListingNotRememberedText()),
                                          std::string(SessionExpiredText()),
                                          RunStopText(RunStop::kTooManyFailures),
                                          std::string(SingleQueryFrame().before),
                                          std::string(NoBrowserFrame().before)};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(Utf8ToGbkExactly(text).has_value());
  }
}

}  // namespace
}  // namespace quorvane::test
