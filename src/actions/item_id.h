#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// The item's number as the seller centre's form takes it: ItemNumber of its link, whole. Empty
// for a link without one; such an item is never posted.
std::string ItemId(std::string_view link);

}  // namespace quorvane
