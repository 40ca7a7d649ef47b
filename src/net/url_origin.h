#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// The origin of an absolute http or https address, as the engine would connect to it:
// "scheme://host:port" with scheme and host lower-cased and the port always written
// ("http://127.0.0.1:8080", "https://s.taobao.com:443"). Empty for anything else: an address
// without scheme, another scheme, or one no connection can be made for.
std::string UrlOrigin(std::string_view url);

// Both addresses have an origin, and it is the same.
bool SameOrigin(std::string_view a, std::string_view b);

}  // namespace quorvane
