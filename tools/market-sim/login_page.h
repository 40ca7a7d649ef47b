#pragma once

#include <memory>

#include "market_sim.h"
#include "market_state.h"

namespace quorvane::sim {

// "/member/login.jhtml": TPL_username and TPL_password (percent-decoded to raw GBK bytes) are
// checked against the marketplace's account. A match opens a session: its cookie is set and the
// logged-in page (with "menu-bd-panel") comes back; anything else gets the login form again.
//
// The same address without any query is the login as a browser meets it: a form whose script
// posts to "/member/web_login.jhtml" (UTF-8; the session's value back, 403 for a wrong name or
// password), sets the session cookie itself and moves to the seller centre.
void ServeLoginPage(MarketSim& sim, std::shared_ptr<MarketState> state);

// Ends every session: their cookies are then unknown to the seller centre.
void ExpireSessions(MarketState& state);

}  // namespace quorvane::sim
