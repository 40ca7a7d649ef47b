#pragma once

#include <string_view>

namespace quorvane {

// What identifies an item in search results: the last 13 bytes of its link (the ten-digit item
// number and the three bytes before it), or the whole link when it is shorter.
std::string_view ItemMark(std::string_view link);

}  // namespace quorvane
