// quorvane-cli.exe check under Wine: the query run of 60 items against market-sim (every search
// page answered after 300 ms, five pages an item), the Windows build's terminal program started
// through scripts/wine-run with a list file and its verdicts read back. Its wall time is set
// against the schedule the run's pacing allows, once whole and once without Wine's own cost of
// starting a program (the wall time of quorvane-cli.exe --version), which is not ours.
//
//   QUORVANE_WINDOWS_CLI=build/windows/src/cli/quorvane-cli.exe build/ci/bench/wine_check_bench

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "child_process.h"
#include "query_run_fixture.h"
#include "tableio/table_format.h"
#include "temp_dir.h"

namespace quorvane::bench {
namespace {

std::vector<std::string> WineEnvironment() {
  std::vector<std::string> environment;
  for (const char* name : {"PATH", "HOME", "WINEPREFIX", "QUORVANE_WINDOWS_DEPS"}) {
    if (const char* value = std::getenv(name)) {
      environment.push_back(std::string(name) + "=" + value);
    }
  }
  const std::string base = QueryRunServer().BaseUrl();
  for (const char* host : {"QUORVANE_LOGIN_HOST", "QUORVANE_SEARCH_HOST", "QUORVANE_SELLER_HOST"}) {
    environment.push_back(std::string(host) + "=" + base);
  }
  return environment;
}

// Runs the program under Wine; its wall time in seconds, and what it wrote.
double RunUnderWine(const std::vector<std::string>& args, test::ProcessResult& result) {
  const auto started = std::chrono::steady_clock::now();
  test::ChildProcess wine(QUORVANE_WINE_RUN, args, WineEnvironment());
  result = wine.Finish();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

void BM_WineCheck(benchmark::State& state) {
  const char* cli = std::getenv("QUORVANE_WINDOWS_CLI");
  if (cli == nullptr) {
    state.SkipWithError("QUORVANE_WINDOWS_CLI names no quorvane-cli.exe");
    return;
  }
  sim::MarketSim& server = QueryRunServer();
  const sim::Marketplace market = QueryRunShop(static_cast<int>(state.range(0)));
  // The portable copy: the program beside an empty ok.ini, its DLLs found through WINEPATH.
  test::TempDir dir;
  const std::filesystem::path program = dir.path() / "quorvane-cli.exe";
  std::filesystem::copy_file(cli, program);
  std::ofstream(dir.path() / "ok.ini").flush();
  ItemList stocked;
  StockRows(stocked, market);
  const std::filesystem::path list = dir.path() / "list.tsv";
  std::ofstream(list, std::ios::binary)
      << WriteTable(stocked.Snapshot(), TableFormat::kTsv).value();
  const std::filesystem::path checked = dir.path() / "checked.tsv";

  for (auto _ : state) {
    test::ProcessResult result;
    const double start_seconds = RunUnderWine({program.string(), "--version"}, result);
    ServeSlowSearch(server, market);
    const double wall_seconds = RunUnderWine(
        {program.string(), "check", "--input", list.string(), "--output", checked.string()},
        result);
    state.SetIterationTime(wall_seconds);
    std::stringstream text;
    text << std::ifstream(checked, std::ios::binary).rdbuf();
    ItemList items;
    items.Append(ReadTable(text.str(), TableFormat::kTsv).items);
    CountRun(state, items, market, server, wall_seconds);
    state.counters["exit_status"] = result.exit_status;
    state.counters["wine_start_s"] = start_seconds;
    state.counters["wall_less_start_over_schedule"] =
        (wall_seconds - start_seconds) / state.counters["pacing_schedule_s"];
  }
}

BENCHMARK(BM_WineCheck)->Arg(60)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace quorvane::bench

BENCHMARK_MAIN();
