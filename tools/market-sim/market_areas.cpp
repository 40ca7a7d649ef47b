#include "market_areas.h"

#include "login_page.h"
#include "search_pages.h"
#include "seller_centre.h"
#include "shop_pages.h"

namespace quorvane::sim {

void ServeEveryArea(MarketSim& sim, std::shared_ptr<MarketState> state, std::string shop_path) {
  ServeShopPages(sim, state, std::move(shop_path));
  ServeLoginPage(sim, state);
  ServeSellerCentre(sim, state);
  ServeSearch(sim, std::move(state));
}

}  // namespace quorvane::sim
