// The item list at the size a big shop gives it: ten thousand rows, listed from the shop's pages
// by the window and by the terminal, filled from a worker and painted, ticked all at once and
// scrolled through, and written by ten checks at once.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "account/user_vault.h"
#include "app/session.h"
#include "app/start_listing.h"
#include "app/window_listing_progress.h"
#include "cli/console_window.h"
#include "cli/status_console.h"
#include "gui/connect_commands.h"
#include "gui/item_table_model.h"
#include "gui/main_window.h"
#include "gui/qt_window.h"
#include "items/item_list.h"
#include "market_sim.h"
#include "market_state.h"
#include "net/market_hosts.h"
#include "net/url_origin.h"
#include "settings/settings.h"
#include "shop_pages.h"
#include "text/gbk_literal.h"
#include "texts/failure_text.h"

namespace quorvane {
namespace {

constexpr int kRows = 10000;
const GbkLiteral kTitle{"2024夏季新款 韩版宽松连衣裙 女装 包邮"};

Item Sample(int number) {
  return MakeItem(std::to_string(number), kTitle.gbk(), "128.00",
                  "https://item.example/item.htm?id=" + std::to_string(4000000000 + number));
}

// What the user sees once the rows are in: the held-back rows shown, the list laid out anew
// and painted.
void Paint(MainWindow& window) {
  window.Model().ShowPendingRows();
  QApplication::processEvents();
  window.controls().list->viewport()->repaint();
}

// Rows appended one at a time by a worker while the window shows the list: the worker only
// takes the list's lock; the model is woken once a batch and shows the batch.
void BM_AppendFromWorker(benchmark::State& state) {
  for (auto _ : state) {
    ItemList items;
    MainWindow window;
    window.Model().Watch(&items);
    window.show();
    QEventLoop loop;
    std::thread worker([&] {
      for (int number = 1; number <= kRows; ++number) {
        items.Append(Sample(number));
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

// The same appends made on the UI thread itself.
void BM_AppendOnUiThread(benchmark::State& state) {
  for (auto _ : state) {
    ItemList items;
    MainWindow window;
    window.Model().Watch(&items);
    window.show();
    for (int number = 1; number <= kRows; ++number) {
      items.Append(Sample(number));
    }
    Paint(window);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_AppendOnUiThread)->Unit(benchmark::kMillisecond);

class FullList {
 public:
  FullList() {
    window_.Model().Watch(&items_);
    window_.show();
    for (int number = 1; number <= kRows; ++number) {
      items_.Append(Sample(number));
    }
    Paint(window_);
  }
  MainWindow& window() { return window_; }
  ItemList& items() { return items_; }

 private:
  ItemList items_;
  MainWindow window_;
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

// Ten checks at once, as a query run keeps them, each doing what one check does with the list:
// read its item, mark it as being checked, write the verdict. The rows are the first thousand of
// the full list, so the first ones are on screen and repaint. Counts how long a worker waits for
// each call: only for the list's lock, never for the UI thread.
void BM_TenChecksAtOnce(benchmark::State& state) {
  constexpr int kChecks = 1000;
  constexpr int kWorkers = 10;
  FullList list;
  ItemList& items = list.items();
  Verdict checking;
  checking.kind = VerdictKind::kChecking;
  Verdict normal;
  normal.kind = VerdictKind::kNormal;
  std::atomic<std::int64_t> waited_ns{0};
  std::atomic<std::int64_t> longest_ns{0};
  std::int64_t calls = 0;
  for (auto _ : state) {
    QEventLoop loop;
    std::atomic<int> running{kWorkers};
    std::vector<std::thread> workers;
    for (int worker = 0; worker < kWorkers; ++worker) {
      workers.emplace_back([&, worker] {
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
          std::optional<Item> item;
          timed([&] { item = items.At(row); });
          timed([&] { items.SetVerdict(row, item->link, checking); });
          timed([&] { items.SetVerdict(row, item->link, normal); });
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
    calls += 3 * kChecks;
  }
  state.counters["mean_wait_us"] =
      static_cast<double>(waited_ns) / 1000.0 / static_cast<double>(calls);
  state.counters["longest_wait_us"] = static_cast<double>(longest_ns) / 1000.0;
}
BENCHMARK(BM_TenChecksAtOnce)->Unit(benchmark::kMillisecond);

constexpr int kShopPageSize = 40;

// The simulated marketplace serving a shop of kRows items on its pages at "/shop".
std::string ShopAddress() {
  static const std::string address = [] {
    // Never destroyed: the program may end while a listing still talks to it.
    auto* server = new sim::MarketSim;
    sim::Marketplace market;
    market.shop_page_size = kShopPageSize;
    for (int number = 1; number <= kRows; ++number) {
      sim::SimItem item;
      item.title = kTitle.gbk() + " " + std::to_string(number);
      item.price = "128.00";
      item.id = std::to_string(4000000000 + number);
      item.link = "https://item.taobao.com/item.htm?id=" + item.id;
      market.items.push_back(std::move(item));
    }
    sim::ServeShopPages(*server, std::make_shared<sim::MarketState>(std::move(market)), "/shop");
    return server->BaseUrl() + "/shop";
  }();
  return address;
}

// Every host on the simulated marketplace, though a shop listing asks only the address typed.
MarketHosts ShopHosts() {
  const std::string origin = UrlOrigin(ShopAddress());
  return {origin, origin, origin};
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The terminal's listing of the shop, as `quorvane-cli list` makes it, its status lines going
// nowhere: from the start until the list holds every row.
double ListInTerminal(const std::filesystem::path& dir) {
  std::FILE* nowhere = std::fopen("/dev/null", "w");
  StatusConsole console(nowhere);
  ConsoleWindow window(console);
  SettingsFile settings(dir / "terminal.ini");
  UserVault vault(dir / "sealing.key");
  Session context{
      .window = window, .settings = settings, .http = HttpClient(ShopHosts()), .vault = vault};
  const auto started = std::chrono::steady_clock::now();
  StartListing(context, {ShopAddress(), true},
               std::make_shared<WindowListingProgress>(window, context.items, &ListingClosingLine));
  context.workers.WaitUntilIdle();
  const double seconds = SecondsSince(started);
  std::fclose(nowhere);
  if (context.items.Count() != kRows) {
    std::fprintf(stderr, "the terminal listed %d rows\n", context.items.Count());
  }
  return seconds;
}

// The window's listing of the same shop, started by 开始获取: from the click until every row is
// shown in the list and painted.
double ListInWindow(const std::filesystem::path& dir) {
  SettingsFile settings(dir / "window.ini");
  MainWindow window;
  QtWindow qt_window(window);
  UserVault vault(dir / "sealing.key");
  Session context{
      .window = qt_window, .settings = settings, .http = HttpClient(ShopHosts()), .vault = vault};
  ConnectCommands(window, context, qt_window);
  window.show();
  window.controls().shop_address->setText(QString::fromStdString(ShopAddress()));
  window.controls().shop_source->setChecked(true);
  QApplication::processEvents();
  const auto started = std::chrono::steady_clock::now();
  window.controls().listing->click();
  while (window.Model().rowCount() < kRows || !window.controls().listing->isEnabled()) {
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  }
  window.controls().list->viewport()->repaint();
  const double seconds = SecondsSince(started);
  context.workers.WaitUntilIdle();
  return seconds;
}

// The measured goal: the window lists a shop of 10,000 items within twice the terminal's time.
// Both list the same shop from the same simulated marketplace in each iteration.
void BM_ListShopWindowAgainstTerminal(benchmark::State& state) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quorvane-gui-bench";
  std::filesystem::create_directories(dir);
  ShopAddress();
  double terminal = 0;
  double window = 0;
  for (auto _ : state) {
    const double terminal_once = ListInTerminal(dir);
    const double window_once = ListInWindow(dir);
    terminal += terminal_once;
    window += window_once;
    state.SetIterationTime(window_once);
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["terminal_ms"] = terminal * 1000 / runs;
  state.counters["window_ms"] = window * 1000 / runs;
  state.counters["window_over_terminal"] = window / terminal;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ListShopWindowAgainstTerminal)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvane
