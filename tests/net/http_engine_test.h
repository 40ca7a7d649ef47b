#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "market_sim.h"
#include "net/http_client.h"

namespace quorvane::test {

// A fresh marketplace and a client of its own with short time-outs, for each test.
class HttpEngineTest : public testing::Test {
 protected:
  HttpEngineTest();

  HttpClient& http() { return *http_; }
  // A client made anew with `options` in place of the test's own (its cookies gone too).
  void UseOptions(const HttpOptions& options);

  // The marketplace's address without scheme, followed by `target`.
  std::string Address(std::string_view target) const;
  // The only request the marketplace received; a failure when there was not exactly one.
  sim::RecordedRequest OnlyRequest() const;

  sim::MarketSim sim_;

 private:
  std::unique_ptr<HttpClient> http_;
};

// Each header as "Name: value", in arrival order.
std::vector<std::string> HeaderLines(const sim::RecordedRequest& request);

// The browser's headers the stack adds, then the header block, for a request to `address`.
std::vector<std::string> ExpectedHeaders(std::string_view host_port, std::string_view url);

// A loopback port nobody listens on: one the marketplace had a moment ago.
std::uint16_t DeadPort();

HttpOptions ShortTimeOuts();

}  // namespace quorvane::test
