// The query run of query_run_bench started from the real window (Qt's offscreen platform unless
// QT_QPA_PLATFORM says otherwise): 开始查询 clicked over 100 listed items, with a probe on the UI
// thread that measures how late a 10 ms timer fires while the checks write their verdicts into
// the list, the window's model shows them and the progress bar follows.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <vector>

#include "app/session.h"
#include "gui/connect_commands.h"
#include "gui/item_table_model.h"
#include "gui/main_window.h"
#include "gui/qt_window.h"
#include "private_sealing_key.h"
#include "query_run_fixture.h"
#include "settings/settings.h"
#include "temp_dir.h"

namespace quorvane::bench {
namespace {

constexpr int kProbeIntervalMs = 10;

// A single-shot timer armed again each time it fires: how late each firing comes after the
// moment it was due is how long an event waited for the UI thread.
class LatencyProbe {
 public:
  explicit LatencyProbe(std::function<bool()> done) : done_(std::move(done)) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Fire(); });
  }
  // Runs the event loop until `done` holds at a firing.
  void Run() {
    Arm();
    loop_.exec();
  }
  // Lateness of every firing, milliseconds, sorted.
  std::vector<double> Sorted() const {
    std::vector<double> sorted = late_ms_;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }

 private:
  void Arm() {
    armed_.start();
    timer_.start(kProbeIntervalMs);
  }
  void Fire() {
    const double waited_ms = static_cast<double>(armed_.nsecsElapsed()) / 1e6;
    late_ms_.push_back(std::max(0.0, waited_ms - kProbeIntervalMs));
    if (done_()) {
      loop_.quit();
      return;
    }
    Arm();
  }

  std::function<bool()> done_;
  QTimer timer_;
  QElapsedTimer armed_;
  QEventLoop loop_;
  std::vector<double> late_ms_;
};

// The value below which `share` of the sorted samples lie (nearest rank).
double Percentile(const std::vector<double>& sorted, double share) {
  if (sorted.empty()) {
    return 0;
  }
  const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

void BM_QueryRunInWindow(benchmark::State& state) {
  sim::MarketSim& server = QueryRunServer();
  constexpr int kItems = 100;
  const sim::Marketplace market = QueryRunShop(kItems);
  for (auto _ : state) {
    ServeSlowSearch(server, market);
    test::TempDir dir;
    SettingsFile settings(dir.path() / "ok.ini");
    MainWindow window;
    QtWindow qt_window(window);
    Session context{.window = qt_window,
                    .settings = settings,
                    .http = HttpClient(QueryRunHosts()),
                    .vault = test::PrivateVault()};
    ConnectCommands(window, context, qt_window);
    window.show();
    StockRows(context.items, market);
    window.Model().ShowPendingRows();
    QCoreApplication::processEvents();

    LatencyProbe probe([&context] {
      return !context.query_run_running &&
             context.workers.WaitUntilIdleFor(std::chrono::milliseconds(0));
    });
    const auto started = std::chrono::steady_clock::now();
    window.controls().query_run->click();
    probe.Run();
    const double wall_seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    state.SetIterationTime(wall_seconds);

    const std::vector<double> late = probe.Sorted();
    state.counters["probes"] = static_cast<double>(late.size());
    state.counters["late_p50_ms"] = Percentile(late, 0.50);
    state.counters["late_p99_ms"] = Percentile(late, 0.99);
    state.counters["late_max_ms"] = late.empty() ? 0 : late.back();
    CountRun(state, context.items, market, server, wall_seconds);
  }
}

BENCHMARK(BM_QueryRunInWindow)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace quorvane::bench
