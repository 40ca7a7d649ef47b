#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// "scheme://host:port" of an absolute http or https address, scheme and host lower-cased and the
// port always written ("https://s.taobao.com:443"); empty for anything else.
std::string UrlOrigin(std::string_view url);

// Both addresses have an origin and it is the same one.
bool SameOrigin(std::string_view a, std::string_view b);

}  // namespace quorvane
