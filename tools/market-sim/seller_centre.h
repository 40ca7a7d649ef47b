#pragma once

#include <memory>

#include "market_sim.h"
#include "market_state.h"

namespace quorvane::sim {

// "/auction/goods/goods_on_sale.htm", only for a logged-in seller (the session cookie of the
// login page). GET "?page=N": the items on sale and not deleted, seller_page_size a page, with
// the session's form token and a next-page link on all but the last page; without a session, a
// page asking to log in, without items; with a session cookie it does not know (an expired
// session), a redirect to the login page. POST: the off-shelf and delete form, applied to the
// marketplace when the session and its token are right, refused (403) otherwise.
void ServeSellerCentre(MarketSim& sim, std::shared_ptr<MarketState> state);

}  // namespace quorvane::sim
