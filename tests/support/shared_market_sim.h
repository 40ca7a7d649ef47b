#pragma once

#include "market_sim.h"

namespace quorvane::test {

// The one simulated marketplace of a test program, started on the first call and never stopped.
// The marketplace hosts are read once per process, so the first call also points
// QUORVANE_LOGIN_HOST, QUORVANE_SEARCH_HOST and QUORVANE_SELLER_HOST at it: make it before the
// first request of the program.
sim::MarketSim& SharedMarketSim();

}  // namespace quorvane::test
