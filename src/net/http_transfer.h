#pragma once

#include <curl/curl.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "net/curl_loop.h"
#include "net/http_options.h"
#include "net/http_reply.h"
#include "net/redirects.h"
#include "net/stop_signal.h"

namespace quorvane {

// One exchange on a fresh libcurl handle: the request line, user agent and header block of the
// marketplace's browser, the client's cookie store, and the options' limits. A stop asked for
// meanwhile ends it at the next turn of its loop, as cancelled.
//
// It runs in a multi loop lent by the client rather than curl_easy_perform, which wakes only about
// once a second while the server is silent, so would keep the idle limit up to a second late, and
// which closes every connection with its handle; the loop keeps them for the next request.
//
// Redirects are followed here, one request after another on the same handle, rather than by
// libcurl, which would send the first address as the Referer of every hop: to another origin
// that would carry the login's query along.
class HttpTransfer {
 public:
  HttpTransfer(CURLSH* share, CurlLoop& loop, std::string_view url, std::string_view method,
               std::string_view body, Redirects redirects, const HttpOptions& options,
               StopSignal& stop);
  ~HttpTransfer();
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  HttpReply Run();

 private:
  bool Prepare(CURLSH* share, std::string_view method);
  CURLcode RunHop(const std::string& address);
  // Where the answer just read sends the request on: nothing when it is the final answer, the
  // empty text when it is a redirect that may not or cannot be followed.
  std::optional<std::string> NextHop();
  int WaitMilliseconds() const;
  HttpReply Finish(bool failed);

  static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* self) noexcept;
  static int ConnectionReady(void* self, char* address, char* local_address, int port,
                             int local_port) noexcept;
  static int Progress(void* self, curl_off_t download_total, curl_off_t downloaded,
                      curl_off_t upload_total, curl_off_t uploaded) noexcept;

  CurlLoop& loop_;
  CURL* easy_ = nullptr;
  curl_slist* headers_ = nullptr;
  const std::string url_;  // as given, up to any zero byte: the Referer on its own origin
  const std::string first_address_;
  const std::string first_origin_;
  const std::string body_;
  const Redirects redirects_;
  const HttpOptions options_;
  StopSignal& stop_;
  bool post_ = false;
  std::string received_;

  std::chrono::steady_clock::time_point deadline_;
  // The idle limit counts from the moment a request can go out, and restarts with every byte
  // moved; before that the connect time-out is in charge.
  std::chrono::steady_clock::time_point last_move_;
  bool connected_ = false;
  curl_off_t downloaded_ = 0;
  curl_off_t uploaded_ = 0;
};

}  // namespace quorvane
