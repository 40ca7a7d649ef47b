#include "check/search_url.h"

#include "text/text_ops.h"

namespace quorvane {
namespace {

// The price escaped like the title, its decimal point kept: a plain price reads as it stands,
// and anything else cannot change the query around it.
std::string EncodedPrice(std::string_view price) {
  std::string encoded;
  for (std::size_t begin = 0;;) {
    const std::size_t point = price.find('.', begin);
    encoded += PercentEncode(price.substr(begin, point - begin));
    if (point == std::string_view::npos) {
      return encoded;
    }
    encoded += '.';
    begin = point + 1;
  }
}

}  // namespace

std::string SearchUrl(std::string_view search_host, std::string_view title, std::string_view price,
                      int offset) {
  const std::string encoded_price = EncodedPrice(price);
  std::string url(search_host);
  url += "/search?q=";
  url += PercentEncode(title);
  url += "&tab=coefp&sort=sale-desc&start_price=";
  url += encoded_price;
  url += "&end_price=";
  url += encoded_price;
  url += "&filter=reserve_price%5B";
  url += encoded_price;
  url += "%2C";
  url += encoded_price;
  url += "%5D&s=";
  url += std::to_string(offset);
  return url;
}

}  // namespace quorvane
