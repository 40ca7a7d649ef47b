#pragma once

#include <memory>
#include <string>

#include "market_sim.h"
#include "market_state.h"

namespace quorvane::sim {

// Every area of the marketplace over one shared state: the shop's pages at `shop_path`, the
// login page, the seller centre with its forms, and the search.
void ServeEveryArea(MarketSim& sim, std::shared_ptr<MarketState> state, std::string shop_path);

}  // namespace quorvane::sim
