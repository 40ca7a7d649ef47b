#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/session.h"
#include "gui/main_window.h"
#include "gui/qt_window.h"
#include "market_sim.h"
#include "market_state.h"
#include "private_sealing_key.h"
#include "search_pages.h"
#include "settings/settings.h"
#include "sim_hosts.h"
#include "temp_dir.h"
#include "test_session.h"

namespace quorvane::test {

// How long a condition may take to come true before a test gives up on it: far beyond what any
// of them needs, only so that a fault ends the test rather than hangs it.
inline constexpr int kPatienceMs = 60000;

// Lets the UI thread handle events, commands and workers' calls among them, until `holds`.
bool PumpUntil(const std::function<bool()>& holds);

// The sample shop, its titles as the list shows them so that the search finds the items it
// does not hide; the items numbered in `demoted` it hides.
sim::Marketplace Shop(int count, const std::set<int>& demoted = {});

// The real window with every command wired, shown, over the simulated marketplace (the shop at
// "/shop", its search, the login page and the seller centre) and a settings file of its own.
// Waits for every worker a test started, serving their calls, before the window goes.
class WindowCommandsTest : public testing::Test {
 protected:
  WindowCommandsTest();
  static HttpOptions WindowHttpOptions();
  void SetUp() override;
  void TearDown() override;

  // A fresh marketplace behind every page; `observe` first sees each search request, on the
  // server's thread, before it is answered.
  void Serve(sim::Marketplace market, sim::SearchObserver observe = {});
  // The sample items 1 to `count` as a listing leaves them in the list.
  void Stock(int count);
  void LogIn();
  void Tick(std::initializer_list<int> rows);
  // Gives the stocked row the verdict, as a check would, and shows it.
  void Judge(int row, VerdictKind kind);

  const MainWindow::Controls& controls() const { return window_.controls(); }
  QString StatusText() const;
  // The row's status as the window shows it, UTF-8.
  std::string Status(int row);
  // Sample item n as the marketplace holds it now.
  sim::SimItem Item(int n);
  // The seller centre's form posts so far.
  std::vector<sim::RecordedRequest> Posts();

  sim::MarketSim& sim_;
  std::shared_ptr<sim::MarketState> state_;
  MainWindow window_;
  QtWindow qt_window_{window_};
  TestSession session_{HostsOf(sim_), WindowHttpOptions(), &qt_window_};
  TempDir& dir_ = session_.dir;
  SettingsFile& settings_ = session_.settings;
  Session& context_ = session_.context;
};

}  // namespace quorvane::test
