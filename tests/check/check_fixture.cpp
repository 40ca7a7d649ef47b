/*
 * Sets up tests that check list rows against a simulated marketplace search. Stock puts an item in
 * two places, the context's list and the market behind "/search", and Serve then hands that market
 * to the server. After a check, the request methods read what the server recorded, and Status
 * reads what the list shows. The tests share one server, so constructor and destructor clear what
 * would carry over.
 */
#include "check_fixture.h"

#include "sim_hosts.h"
#include "tableio/verdict_text.h"
#include "text/gbk_codec.h"

namespace quorvane::test {

sim::MarketSim& SearchSim() {
  // It serves the whole test program, and is stopped when the program ends (as SharedMarketSim).
  static sim::MarketSim server;
  return server;
}

HttpOptions CheckHttpOptions() {
  HttpOptions options;
  options.connect_timeout = std::chrono::milliseconds(2000);
  options.idle_timeout = std::chrono::milliseconds(5000);
  return options;
}

std::string WholePage(std::string page) {
  page +=
      "<div class=\"item\"><a href=\"//item.taobao.com/item.htm?id=9900000999\">result</a></div>\n";
  // A page that already has 30000 bytes gets no filler; nothing is ever cut.
  while (page.size() < 30000) {
    page += "<div class=\"recommend\"><a href=\"//s.taobao.com/list\">more</a></div>\n";
  }
  return page;
}

CheckTest::CheckTest() : server(SearchSim()), session(HostsOf(server), CheckHttpOptions()) {
  server.ClearFaults();
  server.ClearRequests();
  Serve();
}

CheckTest::~CheckTest() {
  // Runs before any member is destroyed, so a worker never outlives the session it uses.
  context.workers.WaitUntilIdle();
  server.ClearFaults();
}

void CheckTest::Stock(const std::vector<StockedItem>& stock) {
  for (const StockedItem& stocked : stock) {
    // Counting on from the list lets Stock be called twice: with two rows present, the next is
    // numbered 3 and gets id 5200000002.
    const int index = context.items.Count();
    sim::SimItem item;
    item.title = Utf8ToGbk(stocked.title);
    item.price = stocked.price;
    item.id = std::to_string(5200000000LL + index);
    item.link =
        stocked.link.empty() ? "https://item.taobao.com/item.htm?id=" + item.id : stocked.link;
    item.search_page = stocked.search_page;
    item.search_result_pages = stocked.search_result_pages;
    item.search_answer = stocked.search_answer;
    Item row = MakeItem(std::to_string(index + 1), item.title, item.price, item.link);
    row.verdict.kind = VerdictOfText(stocked.status).value();
    context.items.Append(std::move(row));
    market.items.push_back(std::move(item));
  }
  // Serves without an observer, so a test that wants one calls Serve after Stock.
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
  return context.items.At(index).value().link;
}

std::string CheckTest::Status(int index) {
  const std::optional<Item> item = context.items.At(index);
  // Empty for a missing row, but also for an unchecked one.
  return item ? std::string(VerdictText(item->verdict.kind)) : std::string();
}

void CheckTest::Relist(int index, std::string_view link, std::string_view price) {
  std::vector<Item> items = context.items.Snapshot();
  // Ordinal and title carry over, the verdict does not; the market stays as stocked.
  const Item& before = items.at(index);
  items.at(index) = MakeItem(before.ordinal, before.title, std::string(price), std::string(link));
  context.items.Clear();
  context.items.Append(std::move(items));
}

}  // namespace quorvane::test
