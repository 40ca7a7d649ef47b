#pragma once

#include <string>

#include "app/session.h"
#include "outcome/result.h"

namespace quorvane {

// FetchSellerToken for the session: the held token (Session::seller_token) is replaced by the one
// fetched, by the empty text when there is none. A page from another origin while a web session
// is in use is the marketplace no longer taking it (kLoggedOut: the status line has said so
// through ReportRefusedSession, so that no other message takes its place); without one it is, like
// a page without a token, no token (kNoToken). Other failures as FetchSellerToken's. Any thread.
Result<std::string> FetchHeldToken(Session& context);

// The token held now; empty when none is. Any thread.
std::string HeldSellerToken(Session& context);

// Says in the status line that an action found no token to post with ("操作失败：未获取到令牌，
// 请先登陆..."), unless `failure` is a refused web session, which has said so already.
void ReportNoToken(Session& context, const Failure& failure);

}  // namespace quorvane
