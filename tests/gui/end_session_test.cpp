// Closing the window ends the session's work: a worker waiting for a silent marketplace stops at
// once, its last calls to the window are served, and the session ends with no thread left.
#include "gui/end_session.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <chrono>

#include "app/session.h"
#include "app/start_listing.h"
#include "app/window_listing_progress.h"
#include "gui/main_window.h"
#include "gui/qt_window.h"
#include "market_areas.h"
#include "market_sim.h"
#include "private_sealing_key.h"
#include "sample_market.h"
#include "settings/settings.h"
#include "sim_hosts.h"
#include "temp_dir.h"
#include "test_session.h"
#include "texts/failure_text.h"

namespace quorvane {
namespace {

// No limit of the client's own would end the listing within the test's time: only the stop can.
HttpOptions PatientOptions() {
  HttpOptions options;
  options.idle_timeout = std::chrono::hours(1);
  options.total_timeout = std::chrono::hours(1);
  return options;
}

TEST(EndSession, StopsAWorkerWaitingForTheMarketplaceAndServesItsLastCalls) {
  sim::MarketSim sim;
  sim::ServeEveryArea(sim, std::make_shared<sim::MarketState>(test::SampleMarketplace(3)), "/shop");
  sim.InjectFault("/shop",
                  {.kind = sim::FaultKind::kStall, .at_byte = 5, .delay = std::chrono::hours(1)});
  MainWindow window;
  QtWindow qt_window(window);
  test::TestSession session(test::HostsOf(sim), PatientOptions(), &qt_window);
  Session& context = session.context;
  StartListing(
      context, {sim.BaseUrl() + "/shop", true},
      std::make_shared<WindowListingProgress>(qt_window, context.items, &ListingClosingLine));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !sim.RequestsTo("/shop").empty(); }, 10000));
  EXPECT_FALSE(window.controls().listing->isEnabled());

  EndSession(context);
  EXPECT_TRUE(context.workers.WaitUntilIdleFor(std::chrono::milliseconds(0)));
  // The listing ended as a failed page, through the window, and asked for nothing more.
  EXPECT_TRUE(window.controls().listing->isEnabled());
  EXPECT_EQ(sim.RequestsTo("/shop").size(), 1u);
}

}  // namespace
}  // namespace quorvane
