#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// The address libcurl is given for `url`: scheme, host and port as UrlSchemeOf, UrlHost and
// UrlPort split them (a port of 0 meaning the scheme's default), then UrlPath as it stands. Empty
// when no connection can be made for it: no host, a port no socket has, or a host that libcurl
// would read differently ("shop?q=1" must not reach "shop").
std::string CurlUrl(std::string_view url);

}  // namespace quorvane
