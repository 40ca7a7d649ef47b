#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "market_sim.h"
#include "net/http_client.h"

namespace quorvane::test {
namespace {

// A page that is answered only once the UI has run its events, so a request on the UI thread
// can only complete if the engine pumps while it waits.
class UiEventPump : public testing::Test {
 protected:
  UiEventPump() {
    sim_.Route("/after-ui", [this](const sim::RecordedRequest&) {
      std::unique_lock guard(lock_);
      const bool pumped =
          ui_ran_.wait_for(guard, std::chrono::seconds(30), [this] { return pump_calls_ > 0; });
      return sim::Reply{200, {}, pumped ? "after the UI ran" : "the UI never ran"};
    });
    sim_.Route("/page", [](const sim::RecordedRequest&) { return sim::Reply{200, {}, "page"}; });
    http_.InstallUiEventPump([this] { Pump(); });
  }

  void Pump() {
    {
      std::lock_guard guard(lock_);
      ++pump_calls_;
    }
    ui_ran_.notify_all();
    if (nested_url_.empty())
      return;
    const std::string url = std::move(nested_url_);
    nested_url_.clear();
    nested_body_ = http_.Request(url).value();
  }

  int PumpCalls() {
    std::lock_guard guard(lock_);
    return pump_calls_;
  }

  std::string Address(std::string_view target) const {
    return sim_.HostPort() + std::string(target);
  }

  sim::MarketSim sim_;
  HttpClient http_{MarketHosts{}};
  std::mutex lock_;
  std::condition_variable ui_ran_;
  int pump_calls_ = 0;
  std::string nested_url_;  // a request the next pump makes, as a nested handler would
  std::string nested_body_;
};

TEST_F(UiEventPump, RunsTheUiWhileARequestOnItsThreadWaits) {
  EXPECT_EQ(http_.Request(Address("/after-ui")).value(), "after the UI ran");
}

TEST_F(UiEventPump, LeavesOtherThreadsAlone) {
  std::string body;
  std::thread worker([&] { body = http_.Request(Address("/page")).value(); });
  worker.join();
  EXPECT_EQ(body, "page");
  EXPECT_EQ(PumpCalls(), 0);
}

TEST_F(UiEventPump, LetsAHandlerRunARequestOfItsOwnMeanwhile) {
  nested_url_ = Address("/page");
  EXPECT_EQ(http_.Request(Address("/after-ui")).value(), "after the UI ran");
  EXPECT_EQ(nested_body_, "page");
}

TEST_F(UiEventPump, MovesToTheThreadThatInstallsIt) {
  std::thread other([this] { http_.InstallUiEventPump([this] { Pump(); }); });
  other.join();
  EXPECT_EQ(http_.Request(Address("/page")).value(), "page");
  EXPECT_EQ(PumpCalls(), 0);
}

}  // namespace
}  // namespace quorvane::test
