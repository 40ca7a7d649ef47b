// The item list at the size a big shop gives it: ten thousand rows, filled the way a listing
// fills them and painted, ticked all at once and scrolled through.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QScrollBar>
#include <QTableView>
#include <atomic>
#include <string>
#include <thread>

#include "gui/item_table_model.h"
#include "gui/main_window.h"
#include "gui/qt_window.h"
#include "net/gbk_literal.h"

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

}  // namespace
}  // namespace quorvane

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication application(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
