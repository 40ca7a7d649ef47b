#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "net/url_parts.h"

// Any typed address: splitting it must give a clear answer and a path that starts with "/".
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view url(reinterpret_cast<const char*>(data), size);
  const std::string host = quorvane::UrlHost(url);
  const std::string path = quorvane::UrlPath(url);
  static_cast<void>(quorvane::UrlPort(url));
  static_cast<void>(quorvane::UrlSchemeOf(url));
  if (host.size() > url.size() || path.empty() || path.front() != '/')
    std::abort();
  return 0;
}
