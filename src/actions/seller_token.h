#pragma once

#include <string>

#include "net/http_client.h"
#include "outcome/result.h"

namespace quorvane {

// The form token the on-sale page holds now. There is none when the request failed (kTransport,
// kCancelled), the answer had another status than 200 (kStatus, kThrottled), it came from
// another origin (kWrongHost: the seller centre sent the session elsewhere, to its login), or
// the answer was not the whole page or what stands in the token's place holds other bytes than
// letters, digits, "_" and "-" (kNoToken: not logged in). The token is a secret of the session:
// it is never written anywhere. Any thread.
Result<std::string> FetchSellerToken(HttpClient& http);

}  // namespace quorvane
