// A query run of 100 items over HTTPS, side by side with the same run over plain HTTP: market-sim
// serves a certificate made for the run (which the engine is told to trust, as a test's), behind
// a forwarder that adds 20 ms to every round trip (LatencyProxy), and answers every search page
// 300 ms late with five result pages an item, as the query run benchmark does. Counts the
// connections the server accepted (over HTTPS each began with a TLS handshake) and sets the wall
// time against the schedule the run's pacing allows with pages of 320 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/query_run_start.h"
#include "app/session.h"
#include "fake_window.h"
#include "latency_proxy.h"
#include "private_sealing_key.h"
#include "query_run_fixture.h"
#include "self_signed_certificate.h"
#include "settings/settings.h"
#include "temp_dir.h"

namespace quorvane::bench {
namespace {

constexpr std::chrono::milliseconds kOneWay{10};

void RunOver(benchmark::State& state, bool https) {
  const test::SelfSignedCertificate certificate;
  sim::MarketSim server(https ? certificate.ServerOptions() : sim::MarketSim::Options{});
  LatencyProxy proxy(server.Port(), kOneWay);
  const std::string base =
      std::string(https ? "https" : "http") + "://127.0.0.1:" + std::to_string(proxy.Port());
  const sim::Marketplace market = QueryRunShop(static_cast<int>(state.range(0)));
  HttpOptions options;
  options.extra_ca_file = certificate.CertFile();
  for (auto _ : state) {
    ServeSlowSearch(server, market);
    test::FakeWindow window;
    test::TempDir dir;
    SettingsFile settings(dir.path() / "ok.ini");
    Session context{.window = window,
                    .settings = settings,
                    .http = HttpClient(MarketHosts{base, base, base}, options),
                    .vault = test::PrivateVault()};
    StockRows(context.items, market);

    const auto started = std::chrono::steady_clock::now();
    StartQueryRun(context);
    context.workers.WaitUntilIdle();
    const double wall_seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    state.SetIterationTime(wall_seconds);
    CountRun(state, context.items, market, server, wall_seconds, kPageLatency + 2 * kOneWay);
  }
}

void BM_QueryRunOverHttps(benchmark::State& state) {
  RunOver(state, true);
}

void BM_QueryRunOverHttp(benchmark::State& state) {
  RunOver(state, false);
}

BENCHMARK(BM_QueryRunOverHttps)->Arg(100)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_QueryRunOverHttp)->Arg(100)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace quorvane::bench

BENCHMARK_MAIN();
