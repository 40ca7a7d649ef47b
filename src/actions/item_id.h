#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// The item's number as the seller centre's form takes it: the last ten bytes of its link, the
// whole link when it is shorter.
std::string ItemId(std::string_view link);

}  // namespace quorvane
