#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvane {

// The URL forms the engine is given: "http://" or "https://" (either in any case) before host,
// optional ":port" and path with query, or host, port and path without any scheme (plain HTTP).
enum class UrlScheme { kHttp, kHttps };

UrlScheme UrlSchemeOf(std::string_view url);
// True when the URL begins with "http://" or "https://" (in any case): an absolute address.
bool UrlNamesScheme(std::string_view url);
// The host name, ASCII letters lower-cased.
std::string UrlHost(std::string_view url);
// The port as written (read like atof, fraction dropped), or the scheme's default when none is
// named. Not range-checked here: the engine refuses what no socket can use.
std::int32_t UrlPort(std::string_view url);
// The path from its leading "/" with the query; "/" when there is none.
std::string UrlPath(std::string_view url);

}  // namespace quorvane
