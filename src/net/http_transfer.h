#pragma once

#include <curl/curl.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "net/http_request.h"

namespace quorvane {

// One exchange on a fresh libcurl handle: the request line, user agent and header block of the
// marketplace's browser, the process-wide cookie store, and the options' time-outs.
//
// It runs in the thread's multi loop rather than curl_easy_perform, which wakes only about once a
// second while the server is silent, so would keep the idle limit up to a second late, and which
// closes every connection with its handle. Given a pump (on the UI thread), the loop runs it
// between short waits so the window stays live.
class HttpTransfer {
 public:
  HttpTransfer(std::string_view url, std::string_view method, std::string_view body,
               const HttpOptions& options);
  ~HttpTransfer();
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  // `pump` may be empty.
  HttpReply Run(const std::function<void()>& pump);

 private:
  bool Prepare(std::string_view url, std::string_view method, const HttpOptions& options);
  int WaitMilliseconds(bool pumping) const;
  HttpReply Finish(CURLcode code);

  static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t ReceiveHeader(char* data, std::size_t size, std::size_t count, void* self);
  static int ConnectionReady(void* self, char* address, char* local_address, int port,
                             int local_port);
  static int Progress(void* self, curl_off_t download_total, curl_off_t downloaded,
                      curl_off_t upload_total, curl_off_t uploaded);

  CURL* easy_ = nullptr;
  curl_slist* headers_ = nullptr;
  bool ready_ = false;
  std::string body_;
  std::string received_;
  std::string retry_after_;  // of the response whose headers came last

  // The idle limit counts from the moment a request can go out, and restarts with every byte
  // moved; before that the connect time-out is in charge.
  std::chrono::steady_clock::duration idle_limit_;
  std::chrono::steady_clock::time_point last_move_;
  bool connected_ = false;
  curl_off_t downloaded_ = 0;
  curl_off_t uploaded_ = 0;
};

}  // namespace quorvane
