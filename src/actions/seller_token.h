#pragma once

#include "app/app_context.h"

namespace quorvane {

// Replaces the held token (AppContext::seller_token) with the one the on-sale page holds now,
// by the empty text when there is none: not logged in, the request failed, the answer was not
// the whole page with status 200 from the seller centre's own origin, or what stands in the
// token's place holds other bytes than letters, digits, "_" and "-". The token is a secret
// of the session: it is never written anywhere. True when the answer came from elsewhere because
// the marketplace no longer takes the web login's session, which the status line has said then
// (ReportRefusedSession), so that no other message takes its place. UI thread.
bool FetchSellerToken(AppContext& context);

}  // namespace quorvane
