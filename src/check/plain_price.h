#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// The price as the search takes it: the listed text without the blanks around it, when that is
// a plain decimal number (digits with at most one "."); empty for anything else, which is not
// searched.
std::string PlainPrice(std::string_view price);

}  // namespace quorvane
