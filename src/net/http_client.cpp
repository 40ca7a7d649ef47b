/*
 * Ties one session's cookie share, connection pool and stop signal to the transfers that use them.
 * Each exchange borrows a connection loop and runs one HttpTransfer on it, while cookies enter the
 * store through short-lived handles of their own.
 */
#include "net/http_client.h"

#include "net/cookie_lines.h"
#include "net/http_transfer.h"

namespace quorvane {

HttpClient::HttpClient(MarketHosts hosts, HttpOptions options)
    : hosts_(std::move(hosts)), options_(std::move(options)) {}

HttpReply HttpClient::Exchange(std::string_view url, std::string_view method, std::string_view body,
                               Redirects redirects) {
  // Declared before the transfer, so it is destroyed after it: the transfer holds a reference to
  // this loop.
  ConnectionPool::Lease connections = connections_.Take();
  HttpTransfer transfer(share_.get(), connections.loop(), url, method, body, redirects, options_,
                        stop_);
  return transfer.Run();
}

void HttpClient::Pause(std::chrono::milliseconds pause) {
  stop_.WaitFor(pause);
}

int HttpClient::AddCookies(const std::vector<WebCookie>& cookies) {
  int left_out = 0;
  for (const WebCookie& cookie : cookies) {
    if (FitsNetscapeLine(cookie)) {
      CookieCommand(NetscapeCookieLine(cookie).c_str());
    } else {
      ++left_out;
    }
  }
  return left_out;
}

void HttpClient::Stop() {
  stop_.Request();
}

// Gives libcurl's cookie list command ("ALL", a Netscape cookie line) to the store.
void HttpClient::CookieCommand(const char* command) {
  // The handle sends nothing; with the share attached, its cookie command acts on the common store
  // and outlasts it. Cleanup accepts a null handle.
  CURL* easy = curl_easy_init();
  if (share_.get() != nullptr && easy != nullptr &&
      curl_easy_setopt(easy, CURLOPT_SHARE, share_.get()) == CURLE_OK)
    curl_easy_setopt(easy, CURLOPT_COOKIELIST, command);
  curl_easy_cleanup(easy);
}

}  // namespace quorvane
