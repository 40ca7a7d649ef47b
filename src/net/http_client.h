#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "net/connection_pool.h"
#include "net/curl_share.h"
#include "net/http_options.h"
#include "net/http_reply.h"
#include "net/market_hosts.h"
#include "net/redirects.h"
#include "net/stop_signal.h"
#include "net/web_cookie.h"

namespace quorvane {

// The way to the marketplace of one session: its hosts, how its requests are made, and its own
// cookie store, which every request of the client shares, on any thread. Until Stop, each call is
// one HTTP/1.1 request with the browser's header block; after it, none goes out any more.
// Requests hand their open connections on to the next ones, on whatever thread: a client keeps
// about as many connections to a host as it makes requests to it at once.
class HttpClient {
 public:
  explicit HttpClient(MarketHosts hosts, HttpOptions options = {});
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  const MarketHosts& Hosts() const { return hosts_; }

  // One request. `method` is "POST" (any case) or else GET; `body` is sent only with POST.
  HttpReply Exchange(std::string_view url, std::string_view method = "GET",
                     std::string_view body = {}, Redirects redirects = Redirects::kFollow);

  // Waits `pause` before a request is asked again. Ends early once the client is stopped.
  void Pause(std::chrono::milliseconds pause);

  // Puts the cookies into the store, each replacing the one of its name, domain and path; those
  // that cannot travel as a Netscape line (FitsNetscapeLine: too long, a tab in a text, …) are
  // left out, and counted: gives how many.
  int AddCookies(const std::vector<WebCookie>& cookies);

  // Ends every request in progress as cancelled, at its next turn of the network, and every later
  // one before it is sent. Any thread; for good.
  void Stop();
  // Stopped for good once Stop has been called; a Waker on it runs at the stop.
  StopSignal& Stopping() { return stop_; }

 private:
  void CookieCommand(const char* command);

  const MarketHosts hosts_;
  const HttpOptions options_;
  CurlShare share_;
  ConnectionPool connections_;  // after the share: no connection outlives it
  StopSignal stop_;
};

}  // namespace quorvane
