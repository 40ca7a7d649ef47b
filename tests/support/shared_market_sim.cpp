#include "shared_market_sim.h"

#include <stdlib.h>

namespace quorvane::test {

sim::MarketSim& SharedMarketSim() {
  // Never destroyed: detached workers of a test may still be talking to it at exit.
  static sim::MarketSim* const market = [] {
    auto* started = new sim::MarketSim;
    const std::string base = started->BaseUrl();
    for (const char* name :
         {"QUORVANE_LOGIN_HOST", "QUORVANE_SEARCH_HOST", "QUORVANE_SELLER_HOST"}) {
      setenv(name, base.c_str(), 1);
    }
    return started;
  }();
  return *market;
}

}  // namespace quorvane::test
