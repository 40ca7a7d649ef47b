// The history over a year of daily runs of one shop of 10,000 items (3.65 million verdicts),
// built once before the benchmarks in a fresh file (under $QUORVANE_BENCH_DIR, else the system's
// temporary directory), each run recorded in one transaction. How long the build took and how
// big the file is come out in the context lines at the top. Figures: README.md.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "history/history_store.h"

namespace quorvane {
namespace {

using std::chrono::sys_seconds;

constexpr int kItems = 10'000;
constexpr int kDays = 365;
constexpr const char* kShop = "https://shop57301.taobao.com";

// 2026-01-01 08:00 UTC, the first run's start.
constexpr sys_seconds kFirstRun{std::chrono::seconds(1'767'254'400)};

std::string ItemNumber(int item) {
  return std::to_string(600'000'000'000LL + item);
}

// A title of 30 GBK characters and the item's number, as the marketplace's run to 60 bytes; one
// item in a hundred is renamed each month.
std::string Title(int item, int day) {
  std::string title;
  const int edition = (item % 100 == day / 30 % 100) ? day / 30 : 0;
  for (int c = 0; c < 30; ++c) {
    title += static_cast<char>(0xB0 + (item + c + edition) % 40);
    title += static_cast<char>(0xA1 + (item * 7 + c) % 90);
  }
  return title + " " + ItemNumber(item);
}

// Nine in ten checks find the item (page 1-7, place 1-40), eight in a hundred do not, two fail.
VerdictRecord Check(int item, int day, std::mt19937& random) {
  VerdictRecord verdict;
  verdict.checked_at = kFirstRun + std::chrono::days(day) + std::chrono::seconds(item / 7);
  verdict.item = ItemNumber(item);
  verdict.title = Title(item, day);
  verdict.price = std::to_string(10 + item % 490) + ".00";
  const int roll = static_cast<int>(random() % 100);
  if (roll < 90) {
    verdict.kind = VerdictKind::kNormal;
    verdict.page = static_cast<int>(random() % 7) + 1;
    verdict.place = static_cast<int>(random() % 40) + 1;
    verdict.pages_read = *verdict.page;
  } else if (roll < 98) {
    verdict.kind = VerdictKind::kDemoted;
    verdict.pages_read = 7;
  } else {
    verdict.kind = VerdictKind::kFailed;
    verdict.failure = "\xB2\xE9\xD1\xAF\xCA\xA7\xB0\xDC";  // 查询失败
    verdict.pages_read = static_cast<int>(random() % 7);
  }
  return verdict;
}

template <typename T>
T Must(HistoryResult<T> result) {
  if (!result) {
    std::fprintf(stderr, "history_bench: %s\n", result.error().message.c_str());
    std::exit(1);
  }
  return std::move(result).value();
}

std::filesystem::path BenchDirectory() {
  const char* dir = getenv("QUORVANE_BENCH_DIR");
  std::string pattern =
      ((dir != nullptr && *dir != '\0') ? std::filesystem::path(dir)
                                        : std::filesystem::temp_directory_path()) /
      "quorvane-history-bench-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("history_bench: mkdtemp");
    std::exit(1);
  }
  return pattern;
}

struct Year {
  std::filesystem::path dir;
  std::filesystem::path path;
  std::vector<std::int64_t> runs;
  std::unique_ptr<HistoryStore> store;
};

Year& TheYear() {
  static Year year;
  return year;
}

// Builds the year and closes the store, so the file is measured as it rests (SQLite folds the
// WAL back into it on the last close), then opens it again for the benchmarks.
void BuildYear() {
  Year& year = TheYear();
  year.dir = BenchDirectory();
  year.path = year.dir / "history.sqlite3";
  std::mt19937 random(16);
  const auto started = std::chrono::steady_clock::now();
  {
    auto store = Must(HistoryStore::Open(year.path));
    std::vector<VerdictRecord> run(kItems);
    for (int day = 0; day < kDays; ++day) {
      for (int item = 0; item < kItems; ++item) {
        run[item] = Check(item, day, random);
      }
      year.runs.push_back(Must(store->StartRun(kShop, kFirstRun + std::chrono::days(day))));
      Must(store->RecordAll(year.runs.back(), run));
    }
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f s", took.count());
  benchmark::AddCustomContext("year_build", seconds);
  benchmark::AddCustomContext("year_verdicts", std::to_string(kDays * kItems));
  benchmark::AddCustomContext("year_file_mib",
                              std::to_string(std::filesystem::file_size(year.path) >> 20));
  year.store = Must(HistoryStore::Open(year.path));
}

void ItemHistory(benchmark::State& state) {
  std::mt19937 random(1);
  for (auto _ : state) {
    const auto history =
        Must(TheYear().store->ItemHistory(ItemNumber(static_cast<int>(random() % kItems)), 400));
    benchmark::DoNotOptimize(history.size());
    if (history.size() != kDays) {
      state.SkipWithError("an item's history is not a year long");
    }
  }
}
BENCHMARK(ItemHistory)->Unit(benchmark::kMillisecond);

// The last run's changes against the run before, and those of a run in the middle of the year.
void RunChanges(benchmark::State& state) {
  const std::int64_t run = TheYear().runs[static_cast<std::size_t>(state.range(0))];
  std::size_t changes = 0;
  for (auto _ : state) {
    changes = Must(TheYear().store->RunChanges(run)).size();
    benchmark::DoNotOptimize(changes);
  }
  state.counters["changes"] = static_cast<double>(changes);
}
BENCHMARK(RunChanges)->Arg(kDays - 1)->Arg(kDays / 2)->Unit(benchmark::kMillisecond);

// The previous verdict of a whole list, as the window's "上次状态" column wants it.
void LatestVerdictsOfTheList(benchmark::State& state) {
  std::vector<std::string> items;
  for (int item = 0; item < kItems; ++item) {
    items.push_back(ItemNumber(item));
  }
  for (auto _ : state) {
    const auto latest = Must(TheYear().store->LatestVerdicts(items, TheYear().runs.back()));
    benchmark::DoNotOptimize(latest.size());
  }
}
BENCHMARK(LatestVerdictsOfTheList)->Unit(benchmark::kMillisecond);

// The demotion rate of every run of the year, for the chart.
void RunTalliesOfTheYear(benchmark::State& state) {
  for (auto _ : state) {
    const auto tallies = Must(TheYear().store->RunTallies(kShop, kFirstRun));
    benchmark::DoNotOptimize(tallies.size());
  }
}
BENCHMARK(RunTalliesOfTheYear)->Unit(benchmark::kMillisecond);

// The last day's verdicts.
void VerdictsSinceYesterday(benchmark::State& state) {
  const sys_seconds day_before = kFirstRun + std::chrono::days(kDays - 1);
  for (auto _ : state) {
    const auto since = Must(TheYear().store->VerdictsSince(day_before));
    benchmark::DoNotOptimize(since.size());
  }
}
BENCHMARK(VerdictsSinceYesterday)->Unit(benchmark::kMillisecond);

// One verdict recorded as a check records it: its own transaction, on the disk when it returns.
void RecordOneVerdict(benchmark::State& state) {
  HistoryStore& store = *TheYear().store;
  const std::int64_t run = Must(store.StartRun(kShop, kFirstRun + std::chrono::days(kDays)));
  std::mt19937 random(2);
  int item = 0;
  for (auto _ : state) {
    const VerdictRecord verdict = Check(item, kDays, random);
    item = (item + 1) % kItems;
    Must(store.Record(run, verdict));
  }
}
BENCHMARK(RecordOneVerdict)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace quorvane

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  quorvane::BuildYear();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  quorvane::TheYear().store.reset();
  std::error_code ignored;
  std::filesystem::remove_all(quorvane::TheYear().dir, ignored);
  return 0;
}
