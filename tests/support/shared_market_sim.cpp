#include "shared_market_sim.h"

namespace quorvane::test {

sim::MarketSim& SharedMarketSim() {
  // Never destroyed: it serves the whole test program.
  static sim::MarketSim* const market = new sim::MarketSim;
  return *market;
}

}  // namespace quorvane::test
