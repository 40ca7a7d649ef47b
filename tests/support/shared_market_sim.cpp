#include "shared_market_sim.h"

namespace quorvane::test {

sim::MarketSim& SharedMarketSim() {
  // It serves the whole test program, and is stopped when the program ends: its threads are
  // ended before the process is, never cut off inside a lock the C runtime's exit then waits for.
  static sim::MarketSim market;
  return market;
}

}  // namespace quorvane::test
