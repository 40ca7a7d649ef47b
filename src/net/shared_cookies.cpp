#include "net/shared_cookies.h"

#include <curl/curl.h>

#include <string>

#include "net/cookie_lines.h"
#include "net/curl_share.h"

namespace quorvane {

void SharedCookieCommand(const char* command) {
  CURLSH* share = CurlShare();
  CURL* easy = curl_easy_init();
  if (share != nullptr && easy != nullptr &&
      curl_easy_setopt(easy, CURLOPT_SHARE, share) == CURLE_OK)
    curl_easy_setopt(easy, CURLOPT_COOKIELIST, command);
  curl_easy_cleanup(easy);
}

void AddSharedCookies(const std::vector<WebCookie>& cookies) {
  for (const WebCookie& cookie : cookies) {
    if (FitsNetscapeLine(cookie)) {
      SharedCookieCommand(NetscapeCookieLine(cookie).c_str());
    }
  }
}

}  // namespace quorvane
