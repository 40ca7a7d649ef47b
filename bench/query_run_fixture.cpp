#include "query_run_fixture.h"

#include <stdlib.h>

#include <memory>
#include <string>

#include "check/row_status.h"
#include "pacing_schedule.h"
#include "search_pages.h"

namespace quorvane::bench {

sim::MarketSim& QueryRunServer() {
  // Never destroyed: the program may end while checks still talk to it.
  static sim::MarketSim* server = [] {
    auto* started = new sim::MarketSim;
    setenv("QUORVANE_SEARCH_HOST", started->BaseUrl().c_str(), 1);
    return started;
  }();
  return *server;
}

sim::Marketplace QueryRunShop() {
  sim::Marketplace market;
  for (int i = 0; i < kItems; ++i) {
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

void StockRows(ItemTable& table, const sim::Marketplace& market) {
  for (const sim::SimItem& item : market.items) {
    const int row = table.AppendRow(std::to_string(table.RowCount() + 1));
    table.SetCell(row, kColumnTitle, item.title);
    table.SetCell(row, kColumnPrice, item.price);
    table.SetCell(row, kColumnLink, item.link);
  }
}

void CountRun(benchmark::State& state, ItemTable& table, const sim::Marketplace& market,
              sim::MarketSim& server, double wall_seconds) {
  int verdicts_right = 0;
  for (int i = 0; i < kItems; ++i) {
    const bool demoted = market.items[static_cast<std::size_t>(i)].search_page < 0;
    verdicts_right +=
        table.GetCell(i, kColumnStatus) == (demoted ? kStatusDemoted.gbk() : kStatusNormal.gbk());
  }
  state.counters["verdicts_right"] = verdicts_right;
  state.counters["requests"] = static_cast<double>(server.RequestsTo("/search").size());
  state.counters["max_at_server"] = server.MaxConcurrent("/search");

  const auto seconds = [](std::chrono::milliseconds span) {
    return std::chrono::duration<double>(span).count();
  };
  const auto check_duration = kPagesPerItem * kPageLatency;
  const double network_bound = seconds(check_duration) * kItems / kMaxActive;
  const double schedule = seconds(PacingSchedule(kItems, check_duration, kPoll, kMaxActive));
  // A real check takes a little longer than its five latencies; the poll that sees it end then
  // comes one interval later, once a wave of ten.
  const double schedule_late = seconds(
      PacingSchedule(kItems, check_duration + std::chrono::milliseconds(1), kPoll, kMaxActive));
  state.counters["network_bound_s"] = network_bound;
  state.counters["pacing_schedule_1ms_late_s"] = schedule_late;
  state.counters["pacing_schedule_s"] = schedule;
  state.counters["wall_over_schedule"] = wall_seconds / schedule;
  state.counters["wall_over_network"] = wall_seconds / network_bound;
}

}  // namespace quorvane::bench
