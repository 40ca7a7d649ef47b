#include "net/curl_share.h"

namespace quorvane {

bool CurlReady() {
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

CurlShare::CurlShare() {
  if (!CurlReady())
    return;
  share_ = curl_share_init();
  if (share_ == nullptr)
    return;
  curl_share_setopt(share_, CURLSHOPT_LOCKFUNC, &CurlShare::Lock);
  curl_share_setopt(share_, CURLSHOPT_UNLOCKFUNC, &CurlShare::Unlock);
  curl_share_setopt(share_, CURLSHOPT_USERDATA, this);
  curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
  curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
  curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
}

CurlShare::~CurlShare() {
  if (share_ != nullptr)
    curl_share_cleanup(share_);
}

// The lock functions run inside libcurl's C frames, which no exception may cross: should a lock
// ever fail, the program ends there.
void CurlShare::Lock(CURL* /*easy*/, curl_lock_data data, curl_lock_access /*access*/,
                     void* user) noexcept {
  static_cast<CurlShare*>(user)->locks_[data].lock();
}

void CurlShare::Unlock(CURL* /*easy*/, curl_lock_data data, void* user) noexcept {
  static_cast<CurlShare*>(user)->locks_[data].unlock();
}

}  // namespace quorvane
