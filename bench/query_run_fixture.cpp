#include "query_run_fixture.h"

#include <memory>
#include <string>
#include <vector>

#include "pacing_schedule.h"
#include "search_pages.h"

namespace quorvane::bench {

sim::MarketSim& QueryRunServer() {
  // Never destroyed: it serves the whole program.
  static sim::MarketSim* server = [] {
    auto* started = new sim::MarketSim;
    return started;
  }();
  return *server;
}

MarketHosts QueryRunHosts() {
  const std::string base = QueryRunServer().BaseUrl();
  return {base, base, base};
}

sim::Marketplace QueryRunShop(int items) {
  sim::Marketplace market;
  for (int i = 0; i < items; ++i) {
    sim::SimItem item;
    item.title = "item " + std::to_string(i);
    item.price = std::to_string(10 + i) + ".00";
    item.id = std::to_string(5300000000LL + i);
    item.link = "https://item.taobao.com/item.htm?id=" + item.id;
    item.search_result_pages = kPagesPerItem;
    item.search_page = i % 4 == 0 ? -1 : i % kPagesPerItem;
    market.items.push_back(std::move(item));
  }
  return market;
}

void ServeSlowSearch(sim::MarketSim& server, const sim::Marketplace& market) {
  server.ClearFaults();
  server.ClearRequests();
  sim::ServeSearch(server, std::make_shared<sim::MarketState>(market));
  server.InjectFault("/search", {.kind = sim::FaultKind::kLatency, .delay = kPageLatency});
}

void StockRows(ItemList& items, const sim::Marketplace& market) {
  for (const sim::SimItem& item : market.items) {
    items.Append(MakeItem(std::to_string(items.Count() + 1), item.title, item.price, item.link));
  }
}

std::vector<int> PagesAsked(const sim::Marketplace& market) {
  std::vector<int> pages;
  for (const sim::SimItem& item : market.items) {
    pages.push_back(item.search_page < 0 ? item.search_result_pages : item.search_page + 1);
  }
  return pages;
}

void CountRun(benchmark::State& state, const ItemList& items, const sim::Marketplace& market,
              sim::MarketSim& server, double wall_seconds, std::chrono::milliseconds page_time) {
  const int count = static_cast<int>(market.items.size());
  const std::vector<Item> listed = items.Snapshot();
  int verdicts_right = 0;
  for (int i = 0; i < count && i < static_cast<int>(listed.size()); ++i) {
    const bool demoted = market.items[static_cast<std::size_t>(i)].search_page < 0;
    verdicts_right += listed[static_cast<std::size_t>(i)].verdict.kind ==
                      (demoted ? VerdictKind::kDemoted : VerdictKind::kNormal);
  }
  state.counters["verdicts_right"] = verdicts_right;
  const std::vector<sim::RecordedRequest> searches = server.RequestsTo("/search");
  state.counters["requests"] = static_cast<double>(searches.size());
  std::vector<std::chrono::milliseconds> check_durations;
  int pages_asked = 0;
  for (const int pages : PagesAsked(market)) {
    pages_asked += pages;
    check_durations.push_back(pages * page_time);
  }
  state.counters["pages_to_the_mark"] = pages_asked;
  state.counters["connections"] = server.ConnectionsAccepted();
  state.counters["page_bytes"] =
      searches.empty() ? 0 : static_cast<double>(sim::SearchPage(market, searches[0]).body.size());
  state.counters["max_at_server"] = server.MaxConcurrent("/search");

  const auto seconds = [](std::chrono::milliseconds span) {
    return std::chrono::duration<double>(span).count();
  };
  const double network_bound = seconds(pages_asked * page_time) / kMaxActive;
  const double schedule = seconds(PacingSchedule(check_durations, kStartInterval, kMaxActive));
  state.counters["network_bound_s"] = network_bound;
  state.counters["pacing_schedule_s"] = schedule;
  state.counters["wall_over_schedule"] = wall_seconds / schedule;
  state.counters["wall_over_network"] = wall_seconds / network_bound;
}

}  // namespace quorvane::bench
