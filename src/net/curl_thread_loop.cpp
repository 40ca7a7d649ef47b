#include "net/curl_thread_loop.h"

#include "net/curl_share.h"

namespace quorvane {

CurlThreadLoop& CurlThreadLoop::OfThisThread() {
  thread_local CurlThreadLoop loop;
  return loop;
}

CurlThreadLoop::CurlThreadLoop() {
  if (CurlReady())
    multi_ = curl_multi_init();
}

CurlThreadLoop::~CurlThreadLoop() {
  curl_multi_cleanup(multi_);
}

CURLcode CurlThreadLoop::Run(CURL* easy, const std::function<int()>& wait_ms,
                             const std::stop_token& stop) {
  if (multi_ == nullptr || curl_multi_add_handle(multi_, easy) != CURLM_OK)
    return CURLE_FAILED_INIT;
  const std::stop_callback wake(stop, [multi = multi_] { curl_multi_wakeup(multi); });
  CURLcode code = CURLE_FAILED_INIT;
  int running = 0;
  while (curl_multi_perform(multi_, &running) == CURLM_OK) {
    CollectFinished();
    if (const auto done = finished_.find(easy); done != finished_.end()) {
      code = done->second;
      finished_.erase(done);
      break;
    }
    if (curl_multi_poll(multi_, nullptr, 0, wait_ms(), nullptr) != CURLM_OK)
      break;
  }
  curl_multi_remove_handle(multi_, easy);
  finished_.erase(easy);
  return code;
}

void CurlThreadLoop::CollectFinished() {
  int queued = 0;
  while (const CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
    if (message->msg == CURLMSG_DONE)
      finished_[message->easy_handle] = message->data.result;
  }
}

}  // namespace quorvane
