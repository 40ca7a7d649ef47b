/*
 * Decides whether a reply may be read as the page asked for, by its status and by comparing the
 * asked origin with the final one.
 */
#include "catalogue/asked_page.h"

#include <string>

#include "net/curl_url.h"
#include "net/url_origin.h"

namespace quorvane {
namespace {

// The same host, moved from plain http on port 80 to https on port 443.
bool IsHttpsUpgrade(std::string_view asked, std::string_view answered) {
  constexpr std::string_view kHttp = "http://";
  constexpr std::string_view kHttpDefault = ":80";
  const std::string from = UrlOrigin(asked);
  if (!from.starts_with(kHttp) || !from.ends_with(kHttpDefault))
    return false;
  // Cuts the scheme and port off: with an 11-character host the origin has 7 + 11 + 3 = 21
  // characters, and substr(7, 11) leaves the host.
  const std::string_view host =
      std::string_view(from).substr(kHttp.size(), from.size() - kHttp.size() - kHttpDefault.size());
  return UrlOrigin(answered) == "https://" + std::string(host) + ":443";
}

}  // namespace

bool IsTheAskedPage(std::string_view url, const HttpReply& reply) {
  if (reply.transport_failed || reply.status != 200)
    return false;
  const std::string asked = CurlUrl(url);
  // The upgrade counts one way only: https answered over plain http fails both tests.
  return SameOrigin(asked, reply.final_url) || IsHttpsUpgrade(asked, reply.final_url);
}

}  // namespace quorvane
