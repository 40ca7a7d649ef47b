// A query run end to end: 100 items against market-sim, every search page answered after
// 300 ms, five pages an item, through the core's QueryRun with an in-memory list.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/app_context.h"
#include "app/settings.h"
#include "app/worker_threads.h"
#include "check/query_run.h"
#include "check/row_status.h"
#include "fake_window.h"
#include "market_sim.h"
#include "marketplace.h"
#include "pacing_schedule.h"
#include "search_pages.h"
#include "temp_dir.h"

namespace quorvane::bench {
namespace {

using namespace std::chrono_literals;

constexpr int kItems = 100;
constexpr int kPagesPerItem = 5;
constexpr auto kPageLatency = 300ms;
constexpr int kMaxActive = 10;
constexpr auto kPoll = 100ms;

sim::Marketplace Shop() {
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

void BM_QueryRun(benchmark::State& state) {
  // Read once per process by the search address: set before the first check.
  static sim::MarketSim* server = [] {
    auto* started = new sim::MarketSim;
    setenv("QUORVANE_SEARCH_HOST", started->BaseUrl().c_str(), 1);
    return started;
  }();
  const sim::Marketplace market = Shop();
  double wall_seconds = 0;
  for (auto _ : state) {
    server->ClearFaults();
    server->ClearRequests();
    sim::ServeSearch(*server, std::make_shared<sim::MarketState>(market));
    server->InjectFault("/search", {.kind = sim::FaultKind::kLatency, .delay = kPageLatency});
    test::FakeWindow window;
    test::TempDir dir;
    SettingsFile settings(dir.path() / "ok.ini");
    AppContext context{.window = window, .settings = settings};
    for (const sim::SimItem& item : market.items) {
      const int row = window.table.AppendRow(std::to_string(window.table.RowCount() + 1));
      window.table.SetCell(row, kColumnTitle, item.title);
      window.table.SetCell(row, kColumnPrice, item.price);
      window.table.SetCell(row, kColumnLink, item.link);
    }

    const auto started = std::chrono::steady_clock::now();
    StartQueryRun(context);
    WaitForWorkers();
    wall_seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    state.SetIterationTime(wall_seconds);

    int verdicts_right = 0;
    for (int i = 0; i < kItems; ++i) {
      const bool demoted = market.items[i].search_page < 0;
      verdicts_right += window.table.GetCell(i, kColumnStatus) ==
                        (demoted ? kStatusDemoted.gbk() : kStatusNormal.gbk());
    }
    state.counters["verdicts_right"] = verdicts_right;
    state.counters["requests"] = static_cast<double>(server->RequestsTo("/search").size());
    state.counters["max_at_server"] = server->MaxConcurrent("/search");
  }

  const auto check_duration = kPagesPerItem * kPageLatency;
  const double network_bound =
      std::chrono::duration<double>(check_duration).count() * kItems / kMaxActive;
  const double schedule =
      std::chrono::duration<double>(PacingSchedule(kItems, check_duration, kPoll, kMaxActive))
          .count();
  // A real check takes a little longer than its five latencies; the poll that sees it end then
  // comes one interval later, once a wave of ten.
  const double schedule_late =
      std::chrono::duration<double>(PacingSchedule(kItems, check_duration + 1ms, kPoll, kMaxActive))
          .count();
  state.counters["network_bound_s"] = network_bound;
  state.counters["pacing_schedule_1ms_late_s"] = schedule_late;
  state.counters["pacing_schedule_s"] = schedule;
  state.counters["wall_over_schedule"] = wall_seconds / schedule;
  state.counters["wall_over_network"] = wall_seconds / network_bound;
}

BENCHMARK(BM_QueryRun)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace quorvane::bench

BENCHMARK_MAIN();
