#pragma once

#include <memory>

#include "market_sim.h"
#include "market_state.h"

namespace quorvane::sim {

// "/member/login.jhtml": TPL_username and TPL_password (percent-decoded to raw GBK bytes) are
// checked against the marketplace's account. A match opens a session: its cookie is set and the
// logged-in page (with "menu-bd-panel") comes back; anything else gets the login form again.
void ServeLoginPage(MarketSim& sim, std::shared_ptr<MarketState> state);

}  // namespace quorvane::sim
