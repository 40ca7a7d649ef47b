#include "texts/listing_texts.h"

namespace quorvane {

std::string_view ListingStartText(bool shop_pages) {
  return shop_pages ? "正在获取店铺中的宝贝！" : "正在获取出售中的宝贝！";
}

std::string FetchingPageText(int page) {
  return "正在获取第" + std::to_string(page) + "页！";
}

std::string_view ListingNotRememberedText() {
  return "未能记住店铺地址和获取方式：";
}

std::string_view SessionExpiredText() {
  return "登陆已过期，请重新登陆...";
}

}  // namespace quorvane
