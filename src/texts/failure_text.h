#pragma once

#include <string>
#include <string_view>

#include "items/listing_outcome.h"
#include "outcome/failure.h"

namespace quorvane {

// The pages a failure can be about: what "not the page" says depends on what was asked.
enum class AskedPage { kSearch, kShop, kOnSale, kOther };

// Why something failed, in the seller's words (UTF-8), one text for every kind: "无法连接",
// "服务器返回503", "跳转到其他网站", "不是店铺页面", ... The English detail is for logs only.
std::string FailureText(const Failure& failure, AskedPage page);

// Why a check failed, from the line the history keeps (FailureLine, GBK): the kind's text, or
// the line itself, in UTF-8, when it says no kind (one written before kinds were kept).
std::string RecordedFailureText(std::string_view line);

// The closing line of a listing (UTF-8): "共找到：N个宝贝！", then "（K个宝贝信息不全）" when
// items could not be read whole, then "（第P页获取失败：reason）" when a page failed, then
// "（已达到1000页上限，列表可能不全）" or "（已达到100000个宝贝上限，列表可能不全）" when it
// stopped at a bound.
std::string ListingOutcomeText(const ListingOutcome& outcome);
// The same in GBK, as the status line takes it: the closing line both front ends give a
// listing.
std::string ListingClosingLine(const ListingOutcome& outcome);

}  // namespace quorvane
