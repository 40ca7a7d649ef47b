// The item list at the size a big shop gives it: ten thousand rows, filled the way a listing
// fills them and painted, ticked all at once and scrolled through.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QScrollBar>
#include <QTableView>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "gui/item_table_model.h"
#include "gui/main_window.h"
#include "gui/qt_window.h"
#include "text/gbk_literal.h"

namespace quorvane {
namespace {

constexpr int kRows = 10000;
const GbkLiteral kTitle{"2024夏季新款 韩版宽松连衣裙 女装 包邮"};

// One item as a listing worker appends it: the row, then its other cells.
void AppendItem(ItemTable& table, int number) {
  const int row = table.AppendRow(std::to_string(number));
  table.SetCell(row, kColumnTitle, kTitle.gbk());
  table.SetCell(row, kColumnPrice, "128.00");
  table.SetCell(row, kColumnLink,
                "https://item.example/item.htm?id=" + std::to_string(4000000000 + number));
}

// What the user sees once the rows are in: the held-back rows shown, the list laid out anew
// and painted.
void Paint(MainWindow& window) {
  window.Model().ShowPendingRows();
  QApplication::processEvents();
  window.controls().list->viewport()->repaint();
}

// A listing worker's appends: every call waits for the UI thread, which here is this one.
void BM_AppendFromWorker(benchmark::State& state) {
  for (auto _ : state) {
    MainWindow window;
    QtWindow qt_window(window);
    window.show();
    QEventLoop loop;
    std::thread worker([&] {
      for (int number = 1; number <= kRows; ++number) {
        AppendItem(qt_window.Table(), number);
      }
      QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    Paint(window);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_AppendFromWorker)->Unit(benchmark::kMillisecond);

// The same appends made on the UI thread itself, without the hand-over between threads.
void BM_AppendOnUiThread(benchmark::State& state) {
  for (auto _ : state) {
    MainWindow window;
    QtWindow qt_window(window);
    window.show();
    for (int number = 1; number <= kRows; ++number) {
      AppendItem(qt_window.Table(), number);
    }
    Paint(window);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_AppendOnUiThread)->Unit(benchmark::kMillisecond);

class FullList {
 public:
  FullList() : qt_window_(window_) {
    window_.show();
    for (int number = 1; number <= kRows; ++number) {
      AppendItem(qt_window_.Table(), number);
    }
    Paint(window_);
  }
  MainWindow& window() { return window_; }

 private:
  MainWindow window_;
  QtWindow qt_window_;
};

// 复选框_全选 clicked twice over the full list, with the repaint that follows each.
void BM_TickAllRows(benchmark::State& state) {
  FullList list;
  QCheckBox* tick_all = list.window().controls().tick_all;
  for (auto _ : state) {
    tick_all->click();
    Paint(list.window());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_TickAllRows)->Unit(benchmark::kMillisecond);

// One page down and a paint, from the top of the list to its end.
void BM_ScrollThrough(benchmark::State& state) {
  FullList list;
  QScrollBar* scroll = list.window().controls().list->verticalScrollBar();
  int pages = 0;
  for (auto _ : state) {
    pages = 0;
    for (int value = 0; value <= scroll->maximum(); value += scroll->pageStep()) {
      scroll->setValue(value);
      Paint(list.window());
      ++pages;
    }
    scroll->setValue(0);
  }
  state.counters["pages"] = pages;
}
BENCHMARK(BM_ScrollThrough)->Unit(benchmark::kMillisecond);

const GbkLiteral kQuerying{"正在查询..."};
const GbkLiteral kNormal{"状态正常"};

// Ten checks at once, as a query run keeps them, each doing what one check does with the list:
// mark its row as being queried, read its title, price and link, write the verdict. The rows
// are the first thousand of the full list, so the first ones are on screen and repaint. Counts
// how long a worker waits for each call: the UI thread serves the ten in turn.
void BM_TenChecksAtOnce(benchmark::State& state) {
  constexpr int kChecks = 1000;
  constexpr int kWorkers = 10;
  FullList list;
  QtWindow qt_window(list.window());
  std::atomic<std::int64_t> waited_ns{0};
  std::atomic<std::int64_t> longest_ns{0};
  std::int64_t calls = 0;
  for (auto _ : state) {
    QEventLoop loop;
    std::atomic<int> running{kWorkers};
    std::vector<std::thread> workers;
    for (int worker = 0; worker < kWorkers; ++worker) {
      workers.emplace_back([&, worker] {
        ItemTable& table = qt_window.Table();
        const auto timed = [&](auto call) {
          const auto start = std::chrono::steady_clock::now();
          call();
          const std::int64_t ns =
              std::chrono::nanoseconds(std::chrono::steady_clock::now() - start).count();
          waited_ns += ns;
          std::int64_t longest = longest_ns;
          while (ns > longest && !longest_ns.compare_exchange_weak(longest, ns)) {
          }
        };
        for (int row = worker; row < kChecks; row += kWorkers) {
          timed([&] { table.SetCell(row, kColumnStatus, kQuerying.gbk()); });
          timed([&] { benchmark::DoNotOptimize(table.GetCell(row, kColumnTitle)); });
          timed([&] { benchmark::DoNotOptimize(table.GetCell(row, kColumnPrice)); });
          timed([&] { benchmark::DoNotOptimize(table.GetCell(row, kColumnLink)); });
          timed([&] { table.SetCell(row, kColumnStatus, kNormal.gbk()); });
        }
        if (--running == 0) {
          QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        }
      });
    }
    loop.exec();
    for (std::thread& worker : workers) {
      worker.join();
    }
    calls += 5 * kChecks;
  }
  state.counters["mean_wait_us"] =
      static_cast<double>(waited_ns) / 1000.0 / static_cast<double>(calls);
  state.counters["longest_wait_us"] = static_cast<double>(longest_ns) / 1000.0;
}
BENCHMARK(BM_TenChecksAtOnce)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvane
