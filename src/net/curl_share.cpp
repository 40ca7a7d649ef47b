#include "net/curl_share.h"

#include <array>
#include <mutex>

namespace quorvane {
namespace {

// One lock per kind of shared data, so that a cookie lookup never waits for a DNS update. The
// lock functions run inside libcurl's C frames, which no exception may cross: should a lock ever
// fail, the program ends there.
struct SharedState {
  CURLSH* share = nullptr;
  std::array<std::mutex, CURL_LOCK_DATA_LAST> locks;
};

void Lock(CURL* /*easy*/, curl_lock_data data, curl_lock_access /*access*/, void* user) noexcept {
  static_cast<SharedState*>(user)->locks[data].lock();
}

void Unlock(CURL* /*easy*/, curl_lock_data data, void* user) noexcept {
  static_cast<SharedState*>(user)->locks[data].unlock();
}

SharedState* MakeSharedState() {
  auto* state = new SharedState;
  if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
    return state;
  state->share = curl_share_init();
  if (state->share == nullptr)
    return state;
  curl_share_setopt(state->share, CURLSHOPT_LOCKFUNC, &Lock);
  curl_share_setopt(state->share, CURLSHOPT_UNLOCKFUNC, &Unlock);
  curl_share_setopt(state->share, CURLSHOPT_USERDATA, state);
  curl_share_setopt(state->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
  curl_share_setopt(state->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
  curl_share_setopt(state->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
  return state;
}

}  // namespace

CURLSH* CurlShare() {
  static SharedState* const state = MakeSharedState();
  return state->share;
}

}  // namespace quorvane
