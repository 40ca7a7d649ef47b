#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// The marketplace search for `title` (GBK) at exactly `price`, sorted by sales, from result
// `offset` on (40 results a page): the search host + "/search?q=..." with the price as both bounds
// of the range and of the reserve-price filter. Title and price are percent-encoded (the price
// keeps its decimal point).
std::string SearchUrl(std::string_view search_host, std::string_view title, std::string_view price,
                      int offset);

}  // namespace quorvane
