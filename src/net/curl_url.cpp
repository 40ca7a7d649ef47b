/*
 * Builds the address from the parts the URL helpers find, then lets libcurl's own parser read it
 * back and gives it out only when both agree on host and port. Any doubt on the way ends in an
 * empty text.
 */
#include "net/curl_url.h"

#include <curl/curl.h>

#include <memory>

#include "net/url_parts.h"

namespace quorvane {
namespace {

struct UrlHandleCleanup {
  void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};

struct TextCleanup {
  void operator()(char* text) const { curl_free(text); }
};

std::unique_ptr<char, TextCleanup> UrlPart(CURLU* handle, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(handle, part, &text, 0) != CURLUE_OK)
    return nullptr;
  return std::unique_ptr<char, TextCleanup>(text);
}

bool CurlReadsTheSame(const std::string& address, const std::string& host, int port) {
  // c_str() ends at the first zero byte, so libcurl would check a shorter address than the one
  // returned.
  if (address.find('\0') != std::string::npos)
    return false;
  const std::unique_ptr<CURLU, UrlHandleCleanup> handle(curl_url());
  if (!handle ||
      curl_url_set(handle.get(), CURLUPART_URL, address.c_str(), CURLU_PATH_AS_IS) != CURLUE_OK)
    return false;
  const auto curl_host = UrlPart(handle.get(), CURLUPART_HOST);
  const auto curl_port = UrlPart(handle.get(), CURLUPART_PORT);
  // For the host "shop?q=1" libcurl reads "shop" and takes the port as part of the query, so the
  // comparison fails.
  return curl_host && curl_port && host == curl_host.get() &&
         std::to_string(port) == curl_port.get();
}

}  // namespace

std::string CurlUrl(std::string_view url) {
  const bool https = UrlSchemeOf(url) == UrlScheme::kHttps;
  const std::string host = UrlHost(url);
  std::int32_t port = UrlPort(url);
  // The default is written out because libcurl, asked without flags, gives no port for an address
  // that names none.
  if (port == 0)
    port = https ? 443 : 80;
  if (host.empty() || port < 1 || port > 65535)
    return {};
  const std::string address =
      (https ? "https://" : "http://") + host + ':' + std::to_string(port) + UrlPath(url);
  return CurlReadsTheSame(address, host, port) ? address : std::string();
}

}  // namespace quorvane
