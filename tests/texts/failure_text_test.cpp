#include "texts/failure_text.h"

#include <gtest/gtest.h>

#include "outcome/failure_code.h"
#include "text/gbk_codec.h"

namespace quorvane {
namespace {

using Kind = Failure::Kind;

// Every kind of failure in the seller's words, one text each; only "not the page" names the page
// that was asked for.
TEST(FailureText, EveryKindHasItsChineseText) {
  const struct {
    Failure failure;
    const char* text;
  } cases[] = {
      {{Kind::kTransport, "refused"}, "无法连接"},
      {{Kind::kStatus, "503", 503}, "服务器返回503"},
      {{Kind::kStatus, "404", 404}, "服务器返回404"},
      {{Kind::kWrongHost, "login"}, "跳转到其他网站"},
      {{Kind::kNotThePage, "short"}, "不是搜索结果页面"},
      {{Kind::kThrottled, "429", 429}, "服务器返回429，要求稍后再试"},
      {{Kind::kLoggedOut, "gone"}, "未登陆或登陆已过期"},
      {{Kind::kNoToken, "none"}, "未获取到令牌"},
      {{Kind::kRefusedInput, "price"}, "价格或链接无法用于查询"},
      {{Kind::kUnreadable, "file"}, "文件无法读取"},
      {{Kind::kWriteFailed, "file"}, "文件无法写入"},
      {{Kind::kCancelled, "closing"}, "已取消"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FailureText(c.failure, AskedPage::kSearch), c.text) << c.failure.detail;
  }
  const Failure not_the_page{Kind::kNotThePage, "verification"};
  EXPECT_EQ(FailureText(not_the_page, AskedPage::kShop), "不是店铺页面");
  EXPECT_EQ(FailureText(not_the_page, AskedPage::kOnSale), "不是出售中的宝贝页面");
  EXPECT_EQ(FailureText(not_the_page, AskedPage::kOther), "不是所要的页面");
}

// What the history keeps is read back as the same failure, kind and status; a line written before
// kinds were kept is shown as it stands.
TEST(FailureText, TheHistorysLineGivesTheTextOfItsKind) {
  for (const auto& [kind, code] : kFailureCodes) {
    const bool with_status = kind == Kind::kStatus || kind == Kind::kThrottled;
    const Failure failure{kind, "the search page: why", with_status ? 500 : 0};
    const std::optional<Failure> read = FailureOfLine(FailureLine(failure));
    ASSERT_TRUE(read) << code;
    EXPECT_EQ(read->kind, kind);
    EXPECT_EQ(read->status, failure.status);
    EXPECT_EQ(read->detail, failure.detail);
    EXPECT_EQ(RecordedFailureText(FailureLine(failure)), FailureText(failure, AskedPage::kSearch));
  }
  EXPECT_EQ(RecordedFailureText("status 503: busy"), "服务器返回503");
  EXPECT_EQ(RecordedFailureText("the search page did not arrive whole"),
            "the search page did not arrive whole");
  EXPECT_EQ(RecordedFailureText("status x: busy"), "status x: busy");
  EXPECT_EQ(RecordedFailureText(Utf8ToGbk("旧的原因")), "旧的原因");
  EXPECT_EQ(RecordedFailureText(""), "");
}

TEST(FailureText, TheListingsClosingLineSaysWhatItCouldNotRead) {
  const struct {
    ListingOutcome outcome;
    const char* line;
  } cases[] = {
      {{45, 0, 0, std::nullopt, true}, "共找到：45个宝贝！"},
      {{3, 2, 0, std::nullopt, true}, "共找到：3个宝贝！（2个宝贝信息不全）"},
      {{0, 0, 1, Failure{Kind::kTransport, "refused"}, true},
       "共找到：0个宝贝！（第1页获取失败：无法连接）"},
      {{20, 0, 2, Failure{Kind::kStatus, "503", 503}, false},
       "共找到：20个宝贝！（第2页获取失败：服务器返回503）"},
      {{20, 1, 2, Failure{Kind::kWrongHost, "login"}, true},
       "共找到：20个宝贝！（1个宝贝信息不全）（第2页获取失败：跳转到其他网站）"},
      {{20, 0, 2, Failure{Kind::kNotThePage, "verification"}, true},
       "共找到：20个宝贝！（第2页获取失败：不是店铺页面）"},
      {{0, 0, 1, Failure{Kind::kNotThePage, "login"}, false},
       "共找到：0个宝贝！（第1页获取失败：不是出售中的宝贝页面）"},
      {{1000, 0, 0, std::nullopt, true, 1000, 0},
       "共找到：1000个宝贝！（已达到1000页上限，列表可能不全）"},
      {{100000, 2, 0, std::nullopt, false, 0, 100000},
       "共找到：100000个宝贝！（2个宝贝信息不全）（已达到100000个宝贝上限，列表可能不全）"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ListingOutcomeText(c.outcome), c.line);
    EXPECT_EQ(ListingClosingLine(c.outcome), Utf8ToGbk(c.line));
  }
}

}  // namespace
}  // namespace quorvane
