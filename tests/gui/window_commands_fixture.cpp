#include "window_commands_fixture.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <chrono>

#include "account/login.h"
#include "gui/connect_commands.h"
#include "gui/item_table_model.h"
#include "listed_row.h"
#include "login_page.h"
#include "sample_market.h"
#include "seller_centre.h"
#include "shared_market_sim.h"
#include "shop_pages.h"
#include "text/gbk_codec.h"

namespace quorvane::test {
namespace {

constexpr std::string_view kOnSalePath = "/auction/goods/goods_on_sale.htm";

}  // namespace

bool PumpUntil(const std::function<bool()>& holds) {
  return QTest::qWaitFor(holds, kPatienceMs);
}

sim::Marketplace Shop(int count, const std::set<int>& demoted) {
  sim::Marketplace market = SampleMarketplace(count);
  for (int n = 1; n <= count; ++n) {
    sim::SimItem& item = market.items[static_cast<std::size_t>(n - 1)];
    item.title = SampleListed(n).title;
    item.search_page = demoted.contains(n) ? -1 : 0;
  }
  return market;
}

WindowCommandsTest::WindowCommandsTest() : sim_(SharedMarketSim()) {}

HttpOptions WindowCommandsTest::WindowHttpOptions() {
  HttpOptions options;
  options.connect_timeout = std::chrono::milliseconds(2000);
  options.idle_timeout = std::chrono::milliseconds(5000);
  return options;
}

void WindowCommandsTest::SetUp() {
  sim_.ClearFaults();
  sim_.ClearRequests();
  // As the program does: requests on the UI thread let its events run while they wait.
  Serve(Shop(3));
  ConnectCommands(window_, context_, qt_window_);
  window_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
}

void WindowCommandsTest::TearDown() {
  // Workers wait for this thread, so it serves them until the last one has ended.
  EXPECT_TRUE(PumpUntil(
      [this] { return context_.workers.WaitUntilIdleFor(std::chrono::milliseconds(0)); }));
}

void WindowCommandsTest::Serve(sim::Marketplace market, sim::SearchObserver observe) {
  state_ = std::make_shared<sim::MarketState>(std::move(market));
  sim::ServeShopPages(sim_, state_, "/shop");
  sim::ServeSearch(sim_, state_, std::move(observe));
  sim::ServeLoginPage(sim_, state_);
  sim::ServeSellerCentre(sim_, state_);
}

void WindowCommandsTest::Stock(int count) {
  for (int n = 1; n <= count; ++n) {
    const SampleRow listed = SampleListed(n);
    context_.items.Append(ListedRow(std::to_string(n), listed.title, listed.price, listed.link));
  }
  window_.Model().ShowPendingRows();
}

void WindowCommandsTest::LogIn() {
  ASSERT_TRUE(LoginRequest(context_.http, SampleAccountName(), SampleAccountPassword()));
  sim_.ClearRequests();
}

void WindowCommandsTest::Tick(std::initializer_list<int> rows) {
  for (const int row : rows) {
    window_.Model().SetTicked(row, true);
  }
}

void WindowCommandsTest::Judge(int row, VerdictKind kind) {
  Verdict verdict;
  verdict.kind = kind;
  ASSERT_TRUE(context_.items.SetVerdict(row, SampleListed(row + 1).link, verdict));
  window_.Model().ShowPendingRows();
}

QString WindowCommandsTest::StatusText() const {
  return controls().status_panels[1]->text();
}

std::string WindowCommandsTest::Status(int row) {
  ItemTableModel& model = window_.Model();
  model.ShowPendingRows();
  return model.data(model.index(row, kColumnStatus)).toString().toStdString();
}

sim::SimItem WindowCommandsTest::Item(int n) {
  return state_->With(
      [n](sim::Marketplace& market) { return market.items[static_cast<std::size_t>(n - 1)]; });
}

std::vector<sim::RecordedRequest> WindowCommandsTest::Posts() {
  std::vector<sim::RecordedRequest> posts;
  for (sim::RecordedRequest& request : sim_.RequestsTo(kOnSalePath)) {
    if (request.method == "POST") {
      posts.push_back(std::move(request));
    }
  }
  return posts;
}

}  // namespace quorvane::test
