#pragma once

#include "app/app_context.h"

namespace quorvane {

// Replaces the held token (AppContext::seller_token) with the one the on-sale page holds now,
// by the empty text when the page has none (not logged in, the request failed). The token is a
// secret of the session: it is never written anywhere. UI thread.
void FetchSellerToken(AppContext& context);

}  // namespace quorvane
