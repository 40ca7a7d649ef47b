#pragma once

#include <string>

#include "market_sim.h"
#include "net/market_hosts.h"

namespace quorvane::test {

// The marketplace's three hosts, all at `base` (scheme, host and port).
MarketHosts HostsAt(const std::string& base);
// All three at the simulated marketplace.
MarketHosts HostsOf(const sim::MarketSim& sim);

}  // namespace quorvane::test
