#include "net/url_parts.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "text/ascii_case.h"

namespace quorvane {
namespace {

constexpr std::string_view kHttpPrefix = "http://";
constexpr std::string_view kHttpsPrefix = "https://";

// Where the host part begins: after the scheme prefix, or at the start when there is none (a
// URL with any other scheme included, whose host part is then the scheme name).
std::size_t HostStart(std::string_view url) {
  if (StartsWithIgnoringCase(url, kHttpsPrefix))
    return kHttpsPrefix.size();
  if (StartsWithIgnoringCase(url, kHttpPrefix))
    return kHttpPrefix.size();
  return 0;
}

// The host name with its optional ":port": up to the first "/" after the prefix.
std::string_view HostPart(std::string_view url) {
  const std::size_t start = HostStart(url);
  const std::size_t slash = url.find('/', start);
  return url.substr(start,
                    slash == std::string_view::npos ? std::string_view::npos : slash - start);
}

std::int32_t DefaultPort(std::string_view url) {
  return UrlSchemeOf(url) == UrlScheme::kHttps ? 443 : 80;
}

// The number at the start of `text` as atof reads it, its fraction dropped. Values no int32
// holds saturate, and NaN gives 0, because converting them directly is undefined.
std::int32_t PortNumber(std::string_view text) {
  const std::string terminated(text);
  const double value = std::trunc(std::strtod(terminated.c_str(), nullptr));
  if (std::isnan(value))
    return 0;
  if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

}  // namespace

UrlScheme UrlSchemeOf(std::string_view url) {
  return StartsWithIgnoringCase(url, kHttpsPrefix) ? UrlScheme::kHttps : UrlScheme::kHttp;
}

bool UrlNamesScheme(std::string_view url) {
  return HostStart(url) != 0;
}

std::string UrlHost(std::string_view url) {
  const std::string_view host_part = HostPart(url);
  std::string host(host_part.substr(0, host_part.find(':')));
  // A byte of 0x80 or above leads a two-byte GBK character whose second byte may look like an
  // ASCII capital: both stay as they are.
  for (std::size_t i = 0; i < host.size(); ++i) {
    if (static_cast<unsigned char>(host[i]) >= 0x80)
      ++i;
    else
      host[i] = FoldAscii(host[i]);
  }
  return host;
}

std::int32_t UrlPort(std::string_view url) {
  const std::string_view host_part = HostPart(url);
  const std::size_t colon = host_part.find(':');
  if (colon == std::string_view::npos)
    return DefaultPort(url);
  return PortNumber(host_part.substr(colon + 1));
}

std::string UrlPath(std::string_view url) {
  const std::size_t slash = url.find('/', HostStart(url));
  return slash == std::string_view::npos ? std::string("/") : std::string(url.substr(slash));
}

}  // namespace quorvane
