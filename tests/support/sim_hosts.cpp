#include "sim_hosts.h"

namespace quorvane::test {

MarketHosts HostsAt(const std::string& base) {
  return {base, base, base};
}

MarketHosts HostsOf(const sim::MarketSim& sim) {
  return HostsAt(sim.BaseUrl());
}

}  // namespace quorvane::test
