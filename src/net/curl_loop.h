#pragma once

#include <curl/curl.h>

#include <functional>

#include "net/stop_signal.h"

namespace quorvane {

// A libcurl multi handle and the loop that drives it, one transfer at a time. The connections a
// transfer opens stay in the handle's cache when it ends, so the next transfer run here to the
// same host goes out on one of them instead of a new connection (and, over https, a new TLS
// handshake). Any thread may run it, one at a time: ConnectionPool hands it from one to the next.
class CurlLoop {
 public:
  CurlLoop();
  ~CurlLoop();
  CurlLoop(const CurlLoop&) = delete;
  CurlLoop& operator=(const CurlLoop&) = delete;

  // Runs `easy` to its end and gives its outcome. Each wait for the network lasts at most
  // `wait_ms()` milliseconds. A stop asked for on `stop` ends the wait at once, so that the
  // transfer's progress callback sees it.
  CURLcode Run(CURL* easy, const std::function<int()>& wait_ms, StopSignal& stop);

 private:
  CURLM* multi_ = nullptr;
};

}  // namespace quorvane
