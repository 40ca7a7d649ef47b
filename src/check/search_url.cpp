#include "check/search_url.h"

#include "net/endpoints.h"
#include "net/text_ops.h"

namespace quorvane {

std::string SearchUrl(std::string_view title, std::string_view price, int offset) {
  std::string url = SearchHost();
  url += "/search?q=";
  url += PercentEncode(title);
  url += "&tab=coefp&sort=sale-desc&start_price=";
  url += price;
  url += "&end_price=";
  url += price;
  url += "&filter=reserve_price%5B";
  url += price;
  url += "%2C";
  url += price;
  url += "%5D&s=";
  url += std::to_string(offset);
  return url;
}

}  // namespace quorvane
