#include "texts/failure_text.h"

#include "outcome/failure_code.h"
#include "text/gbk_codec.h"

namespace quorvane {
namespace {

std::string NotThePageText(AskedPage page) {
  switch (page) {
    case AskedPage::kSearch:
      return "不是搜索结果页面";
    case AskedPage::kShop:
      return "不是店铺页面";
    case AskedPage::kOnSale:
      return "不是出售中的宝贝页面";
    case AskedPage::kOther:
      break;
  }
  return "不是所要的页面";
}

}  // namespace

std::string FailureText(const Failure& failure, AskedPage page) {
  using Kind = Failure::Kind;
  switch (failure.kind) {
    case Kind::kTransport:
      return "无法连接";
    case Kind::kStatus:
      return "服务器返回" + std::to_string(failure.status);
    case Kind::kWrongHost:
      return "跳转到其他网站";
    case Kind::kNotThePage:
      return NotThePageText(page);
    case Kind::kThrottled:
      return "服务器返回" + std::to_string(failure.status) + "，要求稍后再试";
    case Kind::kLoggedOut:
      return "未登陆或登陆已过期";
    case Kind::kNoToken:
      return "未获取到令牌";
    case Kind::kRefusedInput:
      return "价格或链接无法用于查询";
    case Kind::kUnreadable:
      return "文件无法读取";
    case Kind::kWriteFailed:
      return "文件无法写入";
    case Kind::kCancelled:
      return "已取消";
  }
  return "未知原因";
}

std::string RecordedFailureText(std::string_view line) {
  if (line.empty()) {
    return {};
  }
  const std::optional<Failure> failure = FailureOfLine(line);
  return failure ? FailureText(*failure, AskedPage::kSearch) : GbkToUtf8(line);
}

std::string ListingOutcomeText(const ListingOutcome& outcome) {
  std::string text = "共找到：" + std::to_string(outcome.rows) + "个宝贝！";
  if (outcome.incomplete != 0) {
    text += "（" + std::to_string(outcome.incomplete) + "个宝贝信息不全）";
  }
  if (outcome.failed_page != 0) {
    text += "（第" + std::to_string(outcome.failed_page) + "页获取失败";
    if (outcome.failure) {
      text += "：" + FailureText(*outcome.failure,
                                 outcome.shop_pages ? AskedPage::kShop : AskedPage::kOnSale);
    }
    text += "）";
  }
  if (outcome.page_bound != 0) {
    text += "（已达到" + std::to_string(outcome.page_bound) + "页上限，列表可能不全）";
  } else if (outcome.item_bound != 0) {
    text += "（已达到" + std::to_string(outcome.item_bound) + "个宝贝上限，列表可能不全）";
  }
  return text;
}

std::string ListingClosingLine(const ListingOutcome& outcome) {
  return Utf8ToGbk(ListingOutcomeText(outcome));
}

}  // namespace quorvane
