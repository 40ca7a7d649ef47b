// Sequential GETs on loopback: the engine against the curl command-line tool, same addresses.
#include <benchmark/benchmark.h>
#include <stdio.h>

#include <cstdio>
#include <string>
#include <vector>

#include "market_sim.h"
#include "net/http_client.h"

namespace {

constexpr int kRequests = 1000;

quorvane::sim::MarketSim& Market() {
  static quorvane::sim::MarketSim* const market = [] {
    auto* sim = new quorvane::sim::MarketSim;
    sim->Route("/search", [](const quorvane::sim::RecordedRequest&) {
      return quorvane::sim::Reply{200, {}, std::string(2000, 'x')};
    });
    return sim;
  }();
  return *market;
}

std::vector<std::string> Urls() {
  std::vector<std::string> urls;
  for (int i = 0; i < kRequests; ++i)
    urls.push_back(Market().BaseUrl() + "/search?q=item&s=" + std::to_string(i));
  return urls;
}

// The engine on one thread, as a check fetches its search pages one after another.
void EngineGets(benchmark::State& state) {
  const std::vector<std::string> urls = Urls();
  quorvane::HttpClient http{quorvane::MarketHosts{}};
  for (auto _ : state) {
    for (const std::string& url : urls)
      benchmark::DoNotOptimize(http.Exchange(url));
    Market().ClearRequests();
  }
  state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(EngineGets)->Unit(benchmark::kMillisecond)->UseRealTime();

// One curl process per iteration, reading the same addresses as a config from its stdin, so it
// keeps its connection open from one address to the next.
void CurlToolGets(benchmark::State& state) {
  std::string config;
  for (const std::string& url : Urls())
    config += "url = \"" + url + "\"\noutput = /dev/null\n";
  for (auto _ : state) {
    FILE* curl = popen("curl --silent --noproxy '*' --config -", "w");
    if (curl == nullptr || std::fwrite(config.data(), 1, config.size(), curl) != config.size() ||
        pclose(curl) != 0)
      state.SkipWithError("the curl tool failed");
    Market().ClearRequests();
  }
  state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(CurlToolGets)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
