#pragma once

#include <memory>

#include "market_sim.h"
#include "marketplace.h"

namespace quorvane::sim {

// The result page that "/search" answers `request` with: 40 results of the on-sale items whose
// title equals the decoded q and whose price equals start_price, end_price and both bounds of
// the reserve-price filter (tab=coefp, sort=sale-desc), each on its own search_page, padded with
// other items; page s / 40 of the query's pages. A query whose keys do not fit finds nothing.
Reply SearchPage(const Marketplace& market, const RecordedRequest& request);

// Routes "/search" to SearchPage over the shared marketplace.
void ServeSearch(MarketSim& sim, std::shared_ptr<MarketState> state);

}  // namespace quorvane::sim
