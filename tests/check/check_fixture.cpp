#include "check_fixture.h"

#include "private_sealing_key.h"
#include "sim_hosts.h"
#include "text/gbk_codec.h"

namespace quorvane::test {

sim::MarketSim& SearchSim() {
  // Never destroyed: it serves the whole test program.
  static sim::MarketSim* const server = new sim::MarketSim;
  return *server;
}

HttpOptions CheckHttpOptions() {
  HttpOptions options;
  options.connect_timeout = std::chrono::milliseconds(2000);
  options.idle_timeout = std::chrono::milliseconds(5000);
  return options;
}

std::string WholePage(std::string page) {
  while (page.size() < 30000) {
    page += "<div class=\"recommend\"><a href=\"//s.taobao.com/list\">more</a></div>\n";
  }
  return page;
}

CheckTest::CheckTest()
    : server(SearchSim()),
      settings(dir.path() / "ok.ini"),
      context{.window = window,
              .settings = settings,
              .http = HttpClient(HostsOf(server), CheckHttpOptions()),
              .vault = PrivateVault()} {
  server.ClearFaults();
  server.ClearRequests();
  Serve();
}

CheckTest::~CheckTest() {
  context.workers.WaitUntilIdle();
  server.ClearFaults();
}

void CheckTest::Stock(const std::vector<StockedItem>& stock) {
  for (const StockedItem& stocked : stock) {
    const int index = window.table.AppendRow(std::to_string(window.table.RowCount() + 1));
    sim::SimItem item;
    item.title = Utf8ToGbk(stocked.title);
    item.price = stocked.price;
    item.id = std::to_string(5200000000LL + index);
    item.link =
        stocked.link.empty() ? "https://item.taobao.com/item.htm?id=" + item.id : stocked.link;
    item.search_page = stocked.search_page;
    item.search_result_pages = stocked.search_result_pages;
    window.table.SetCell(index, kColumnTitle, item.title);
    window.table.SetCell(index, kColumnPrice, item.price);
    window.table.SetCell(index, kColumnLink, item.link);
    window.table.SetCell(index, kColumnStatus, Utf8ToGbk(stocked.status));
    market.items.push_back(std::move(item));
  }
  Serve();
}

void CheckTest::Serve(sim::SearchObserver observe) {
  sim::ServeSearch(server, std::make_shared<sim::MarketState>(market), std::move(observe));
}

std::vector<std::string> CheckTest::RequestedOffsets() {
  std::vector<std::string> offsets;
  for (const sim::RecordedRequest& request : server.RequestsTo("/search")) {
    offsets.push_back(request.QueryValue("s"));
  }
  return offsets;
}

std::vector<std::string> CheckTest::RequestedTitles() {
  std::vector<std::string> titles;
  for (const sim::RecordedRequest& request : server.RequestsTo("/search")) {
    titles.push_back(GbkToUtf8(request.QueryValue("q")));
  }
  return titles;
}

std::string CheckTest::Link(int index) {
  return window.table.GetCell(index, kColumnLink);
}

std::string CheckTest::Status(int index) {
  return GbkToUtf8(window.table.GetCell(index, kColumnStatus));
}

}  // namespace quorvane::test
