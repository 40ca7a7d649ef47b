#pragma once

#include <string>

#include "market_sim.h"
#include "temp_dir.h"

namespace quorvane::test {

// A certificate for 127.0.0.1 and its key, made with openssl for this run only, so that no CA
// of the system vouches for it.
class SelfSignedCertificate {
 public:
  // Throws when openssl fails.
  SelfSignedCertificate();

  // The certificate as a PEM file, for a client that is to trust it.
  std::string CertFile() const;
  // What makes a MarketSim serve HTTPS with this certificate.
  sim::MarketSim::Options ServerOptions() const;

 private:
  TempDir dir_;
};

}  // namespace quorvane::test
