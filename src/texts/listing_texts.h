#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// As a listing starts: "正在获取店铺中的宝贝！" for the shop's pages, "正在获取出售中的宝贝！" for
// the seller centre's.
std::string_view ListingStartText(bool shop_pages);

// "正在获取第N页！" as page N is fetched.
std::string FetchingPageText(int page);

// The start of the line that says ok.ini did not take the address and the source; the file and
// why follow it.
std::string_view ListingNotRememberedText();

// "登陆已过期，请重新登陆..." when the marketplace no longer takes the web login's session.
std::string_view SessionExpiredText();

}  // namespace quorvane
