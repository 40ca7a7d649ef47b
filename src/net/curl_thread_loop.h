#pragma once

#include <curl/curl.h>

#include <functional>
#include <map>
#include <stop_token>

namespace quorvane {

// The calling thread's libcurl multi handle and the loop that drives it. Requests made one after
// another on a thread reuse the connections it keeps open, as a browser's stack does, without
// sharing a connection between threads (libcurl cannot). A request started by a UI handler while
// another one waits joins the same loop, which then drives both.
class CurlThreadLoop {
 public:
  static CurlThreadLoop& OfThisThread();

  CurlThreadLoop();
  ~CurlThreadLoop();
  CurlThreadLoop(const CurlThreadLoop&) = delete;
  CurlThreadLoop& operator=(const CurlThreadLoop&) = delete;

  // Runs `easy` to its end and gives its outcome. Each wait for the network lasts at most
  // `wait_ms()` milliseconds. A stop asked for on `stop` ends the wait at once, so that the
  // transfer's progress callback sees it.
  CURLcode Run(CURL* easy, const std::function<int()>& wait_ms, const std::stop_token& stop);

 private:
  void CollectFinished();

  CURLM* multi_ = nullptr;
  std::map<CURL*, CURLcode> finished_;  // ended transfers whose loops have not yet seen it
};

}  // namespace quorvane
