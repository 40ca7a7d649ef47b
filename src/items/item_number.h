#pragma once

#include <string_view>

namespace quorvane {

// The item's number in an item page's address: the run of digits that begins the value of the
// query's "id" parameter ("...item.htm?spm=x&id=612345678901&ns=1" gives "612345678901"),
// whatever its length. Empty when the query has no "id" parameter beginning with a digit.
std::string_view ItemNumber(std::string_view link);

}  // namespace quorvane
