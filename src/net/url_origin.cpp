#include "net/url_origin.h"

#include "net/curl_url.h"
#include "net/url_parts.h"

namespace quorvane {

std::string UrlOrigin(std::string_view url) {
  if (!UrlNamesScheme(url))
    return {};
  // The engine's own address for it, so that an origin means where a request would really go.
  const std::string address = CurlUrl(url);
  const std::size_t scheme_end = address.find("://");
  if (scheme_end == std::string::npos)
    return {};
  return address.substr(0, address.find('/', scheme_end + 3));
}

bool SameOrigin(std::string_view a, std::string_view b) {
  const std::string origin = UrlOrigin(a);
  return !origin.empty() && origin == UrlOrigin(b);
}

}  // namespace quorvane
