#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "market_sim.h"
#include "marketplace.h"
#include "search_pages.h"
#include "test_session.h"

namespace quorvane::test {

// The simulated marketplace of this test program, started on first use; it serves every test.
sim::MarketSim& SearchSim();

// Time-outs short enough for a test that waits for one of them.
HttpOptions CheckHttpOptions();

// One item of a test: a row of the list and the marketplace's search for it.
struct StockedItem {
  std::string title{};         // UTF-8
  std::string price = "9.90";  // as listed
  int search_page = 0;         // -1: the search never shows it
  int search_result_pages = 1;
  sim::SearchAnswer search_answer = sim::SearchAnswer::kResults;
  std::string status{};  // UTF-8: the status the row shows before the test (its verdict's text)
  std::string link{};    // the item's page; by default one ending in id=5200000000 + row index
};

// `page` grown to a whole result page by markup after it: one result of another item, then more
// markup up to 30000 bytes and more.
std::string WholePage(std::string page);

// A window, a context whose client talks to the simulated marketplace, and the search of a fresh
// marketplace for every test. Waits for every
// worker a test started before the window goes.
class CheckTest : public ::testing::Test {
 protected:
  CheckTest();
  ~CheckTest() override;

  // Appends one row per stocked item (numbered from 1) and the matching items to the marketplace;
  // the links end in ids 5200000000 + row index unless the item names its own.
  void Stock(const std::vector<StockedItem>& stock);
  // Serves "/search" from the stocked marketplace; `observe` first sees each request, on the
  // server's thread, before it is answered.
  void Serve(sim::SearchObserver observe = {});

  // Of the searches served so far, in arrival order.
  std::vector<std::string> RequestedOffsets();
  std::vector<std::string> RequestedTitles();  // UTF-8
  // The link of the row with that index, as stocked.
  std::string Link(int index);
  // The row's status as the list shows it, UTF-8.
  std::string Status(int index);
  // Lists the items again, the row with that index now with this link and price.
  void Relist(int index, std::string_view link, std::string_view price);

  sim::MarketSim& server;
  TestSession session;
  FakeWindow& window = session.fake_window;
  TempDir& dir = session.dir;
  SettingsFile& settings = session.settings;
  Session& context = session.context;
  sim::Marketplace market;
};

}  // namespace quorvane::test
