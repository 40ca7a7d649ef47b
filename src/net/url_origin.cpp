#include "net/url_origin.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace quorvane {
namespace {

struct UrlHandleCleanup {
  void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};

std::string LowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// One part of the parsed address, empty when it has none.
std::string Part(CURLU* handle, CURLUPart part, unsigned flags) {
  char* text = nullptr;
  if (curl_url_get(handle, part, &text, flags) != CURLUE_OK || text == nullptr)
    return {};
  std::string copy(text);
  curl_free(text);
  return copy;
}

}  // namespace

std::string UrlOrigin(std::string_view url) {
  const std::string address(url);
  if (address.find('\0') != std::string::npos)
    return {};
  const std::unique_ptr<CURLU, UrlHandleCleanup> handle(curl_url());
  // Without a scheme in the text libcurl refuses it: only absolute addresses have an origin.
  if (!handle || curl_url_set(handle.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK)
    return {};
  const std::string scheme = LowerCase(Part(handle.get(), CURLUPART_SCHEME, 0));
  const std::string host = LowerCase(Part(handle.get(), CURLUPART_HOST, 0));
  const std::string port = Part(handle.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
  if ((scheme != "http" && scheme != "https") || host.empty() || port.empty())
    return {};
  return scheme + "://" + host + ":" + port;
}

bool SameOrigin(std::string_view a, std::string_view b) {
  const std::string origin = UrlOrigin(a);
  return !origin.empty() && origin == UrlOrigin(b);
}

}  // namespace quorvane
