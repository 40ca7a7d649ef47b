#include "net/curl_loop.h"

#include "net/curl_share.h"

namespace quorvane {

CurlLoop::CurlLoop() {
  if (CurlReady())
    multi_ = curl_multi_init();
}

CurlLoop::~CurlLoop() {
  curl_multi_cleanup(multi_);
}

CURLcode CurlLoop::Run(CURL* easy, const std::function<int()>& wait_ms, StopSignal& stop) {
  if (multi_ == nullptr || curl_multi_add_handle(multi_, easy) != CURLM_OK)
    return CURLE_FAILED_INIT;
  const StopSignal::Waker wake(stop, [multi = multi_] { curl_multi_wakeup(multi); });
  CURLcode code = CURLE_FAILED_INIT;
  int running = 0;
  bool done = false;
  while (!done && curl_multi_perform(multi_, &running) == CURLM_OK) {
    int queued = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
      if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
        code = message->data.result;
        done = true;
      }
    }
    if (!done && curl_multi_poll(multi_, nullptr, 0, wait_ms(), nullptr) != CURLM_OK)
      break;
  }
  curl_multi_remove_handle(multi_, easy);
  return code;
}

}  // namespace quorvane
