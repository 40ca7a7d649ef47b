#pragma once

#include <optional>
#include <vector>

#include "account/user_vault.h"
#include "net/http_client.h"
#include "net/web_cookie.h"

namespace quorvane {

// What taking a web login's cookies came to.
struct WebSessionTaken {
  // The cookies the engine could not take (longer than a cookie line may be, or holding a tab or
  // a line break): left out of the store and of what is remembered.
  int left_out = 0;
  // Whether the session is remembered, sealed, for the next start and for the terminal.
  bool remembered = false;
};

// The session of a login made in the web login window: its cookies for the marketplace's own
// hosts go into the client's cookie store, so that every later request is made in it, and are
// remembered sealed by `vault`. Any thread.
WebSessionTaken TakeWebSession(HttpClient& http, UserVault& vault,
                               const std::vector<WebCookie>& cookies);

// Loads the remembered session into the client's cookie store and gives how many of its cookies
// the engine could not take; nullopt when none is remembered (or it does not unseal).
std::optional<int> TakeRememberedSession(HttpClient& http, UserVault& vault);

}  // namespace quorvane
