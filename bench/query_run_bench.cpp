// A query run end to end: 60, 300 or 1000 items against market-sim, every search page answered
// after 300 ms, five pages an item, through the core's QueryRun with an in-memory list.

#include <benchmark/benchmark.h>

#include <chrono>

#include "app/query_run_start.h"
#include "app/session.h"
#include "fake_window.h"
#include "private_sealing_key.h"
#include "query_run_fixture.h"
#include "settings/settings.h"
#include "temp_dir.h"

namespace quorvane::bench {
namespace {

void BM_QueryRun(benchmark::State& state) {
  sim::MarketSim& server = QueryRunServer();
  const sim::Marketplace market = QueryRunShop(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ServeSlowSearch(server, market);
    test::FakeWindow window;
    test::TempDir dir;
    SettingsFile settings(dir.path() / "ok.ini");
    Session context{.window = window,
                    .settings = settings,
                    .http = HttpClient(QueryRunHosts()),
                    .vault = test::PrivateVault()};
    StockRows(context.items, market);

    const auto started = std::chrono::steady_clock::now();
    StartQueryRun(context);
    context.workers.WaitUntilIdle();
    const double wall_seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    state.SetIterationTime(wall_seconds);
    CountRun(state, context.items, market, server, wall_seconds);
  }
}

BENCHMARK(BM_QueryRun)
    ->Arg(60)
    ->Arg(300)
    ->Arg(1000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace quorvane::bench

BENCHMARK_MAIN();
