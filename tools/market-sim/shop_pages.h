#pragma once

#include <memory>
#include <string>

#include "market_sim.h"
#include "market_state.h"

namespace quorvane::sim {

// A shop's public pages at `path` ("?search=y&pageNum=N"): the items on sale, shop_page_size a
// page, in a shop list; the last page says so, the others link to the next.
void ServeShopPages(MarketSim& sim, std::shared_ptr<MarketState> state, std::string path);

}  // namespace quorvane::sim
