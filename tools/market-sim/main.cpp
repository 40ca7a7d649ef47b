// market-sim: the simulated marketplace as a program of its own, for the demo. Serves every area
// of a fixture's marketplace on 127.0.0.1 until SIGINT or SIGTERM.
#include <signal.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "fixture.h"
#include "market_areas.h"

int main(int argc, char** argv) {
  using namespace quorvane::sim;
  CLI::App app{"Serves a simulated Taobao marketplace on 127.0.0.1 from a fixture file.",
               "market-sim"};
  std::uint16_t port = 0;
  std::string fixture_path;
  app.add_option("--port", port, "The port to listen on; 0 for any free one")
      ->check(CLI::Range(0, 65535));
  app.add_option("--fixture", fixture_path, "The marketplace, as JSON")->required();
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::ParseError& error) {
    std::fprintf(stderr, "market-sim: %s\n", error.what());
    return 2;
  }

  Fixture fixture;
  try {
    fixture = LoadFixture(fixture_path);
  } catch (const FixtureError& error) {
    std::fprintf(stderr, "market-sim: %s\n", error.what());
    return 2;
  }

  // Blocked before the server's threads start, so that they inherit the mask and the signals
  // reach sigwait below.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  // Never destroyed: the process ends below without tearing the server down under its threads.
  MarketSim::Options options;
  options.port = port;
  MarketSim* sim = nullptr;
  try {
    sim = new MarketSim(std::move(options));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s (port %u)\n", error.what(), static_cast<unsigned>(port));
    return 1;
  }
  ServeEveryArea(*sim, std::make_shared<MarketState>(std::move(fixture.market)), fixture.shop_path);
  std::printf("market-sim listening on %s\n", sim->BaseUrl().c_str());
  std::fflush(stdout);

  int signal_number = 0;
  sigwait(&stop_signals, &signal_number);
  std::fflush(nullptr);
  std::_Exit(0);
}
