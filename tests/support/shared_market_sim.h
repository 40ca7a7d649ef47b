#pragma once

#include "market_sim.h"

namespace quorvane::test {

// The one simulated marketplace of a test program, started on the first call and never stopped.
sim::MarketSim& SharedMarketSim();

}  // namespace quorvane::test
