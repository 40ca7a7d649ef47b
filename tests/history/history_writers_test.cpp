#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "history/history_store.h"
#include "history_fixture.h"
#include "temp_dir.h"
#include "texts/history_problem_text.h"

namespace quorvane {
namespace {

constexpr const char* kWriter = HISTORY_WRITER_PATH;

// history_test_writer's item number for its i-th verdict.
std::string WriterItem(int i) {
  char item[16];
  std::snprintf(item, sizeof item, "1%06d", i);
  return item;
}

std::int64_t RunOf(const std::string& line) {
  EXPECT_EQ(line.rfind("run ", 0), 0u) << line;
  return line.size() > 4 ? std::stoll(line.substr(4)) : -1;
}

// The items of `run`'s verdicts in the order they were recorded.
std::vector<std::string> ItemsOf(HistoryStore& store, std::int64_t run) {
  std::vector<std::string> items;
  for (const HistoryEntry& entry : store.VerdictsSince(std::chrono::sys_seconds{}).value()) {
    if (entry.run == run) {
      items.push_back(entry.verdict.item);
    }
  }
  return items;
}

TEST(HistoryWriters, ARunKilledMidWayKeepsEveryVerdictWrittenBeforeTheKill) {
  test::TempDir dir;
  const std::string path = (dir.path() / "history.sqlite3").string();
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> reported(1, 150);
  std::uniform_int_distribution<int> delay_us(0, 5000);

  std::vector<std::pair<std::int64_t, std::size_t>> kept;  // each killed run and what it wrote
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    test::ChildProcess writer(kWriter, {path, "https://shop1.taobao.com", "0"}, {});
    const std::int64_t run = RunOf(writer.ReadOutputLine());
    std::vector<std::string> written;
    for (int n = reported(random); n > 0; --n) {
      written.push_back(writer.ReadOutputLine());
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    writer.Signal(SIGKILL);
    const test::ProcessResult ended = writer.Finish();
    ASSERT_EQ(ended.exit_status, 128 + SIGKILL) << ended.err;
    for (std::size_t start = 0, end; (end = ended.out.find('\n', start)) != std::string::npos;
         start = end + 1) {
      written.push_back(ended.out.substr(start, end - start));
    }

    auto store = HistoryStore::Open(path);
    ASSERT_TRUE(store) << HistoryProblemText(store.error());
    const std::vector<std::string> items = ItemsOf(*store.value(), run);
    // Everything reported is there, in order; at most the one verdict whose line the kill cut
    // off is there besides.
    ASSERT_GE(items.size(), written.size());
    ASSERT_LE(items.size(), written.size() + 1);
    for (std::size_t i = 0; i < items.size(); ++i) {
      ASSERT_EQ(items[i], WriterItem(static_cast<int>(i)));
    }
    EXPECT_TRUE(std::equal(written.begin(), written.end(), items.begin()));
    kept.emplace_back(run, items.size());
  }
  auto store = HistoryStore::Open(path);
  ASSERT_TRUE(store);
  for (const auto& [run, count] : kept) {
    EXPECT_EQ(ItemsOf(*store.value(), run).size(), count) << "run " << run;
  }
}

TEST(HistoryWriters, TwoProgramsWritingAtOnceLoseNoRow) {
  test::TempDir dir;
  const std::string path = (dir.path() / "history.sqlite3").string();
  constexpr int kEach = 300;
  // Both start on a missing file, so they also create and migrate it side by side.
  test::ChildProcess first(kWriter, {path, "shop A", std::to_string(kEach)}, {});
  test::ChildProcess second(kWriter, {path, "shop B", std::to_string(kEach)}, {});
  const test::ProcessResult first_ended = first.Finish();
  const test::ProcessResult second_ended = second.Finish();
  ASSERT_EQ(first_ended.exit_status, 0) << first_ended.err;
  ASSERT_EQ(second_ended.exit_status, 0) << second_ended.err;

  auto store = HistoryStore::Open(path);
  ASSERT_TRUE(store) << HistoryProblemText(store.error());
  for (const char* source : {"shop A", "shop B"}) {
    const auto tallies = store.value()->RunTallies(source, std::chrono::sys_seconds{});
    ASSERT_TRUE(tallies);
    ASSERT_EQ(tallies.value().size(), 1u) << source;
    EXPECT_EQ(tallies.value()[0].normal, kEach) << source;
  }
  for (int i = 0; i < kEach; i += 37) {
    EXPECT_EQ(store.value()->ItemHistory(WriterItem(i), 10).value().size(), 2u) << i;
  }
}

TEST(HistoryWriters, ThreadsSharingOneStoreLoseNoRow) {
  test::HistoryFixture history;
  const auto run = history.store().StartRun("shop", test::Day(0));
  ASSERT_TRUE(run);
  constexpr int kThreads = 6;
  constexpr int kEach = 50;
  {
    std::vector<std::jthread> checks;
    for (int t = 0; t < kThreads; ++t) {
      checks.emplace_back([&, t] {
        for (int i = 0; i < kEach; ++i) {
          const std::string item = std::to_string(t * 1000 + i);
          EXPECT_TRUE(
              history.store().Record(run.value(), test::Verdict(item, VerdictKind::kDemoted, 0)));
        }
      });
    }
  }
  EXPECT_EQ(history.store().RunTallies("shop", test::Day(0)).value().at(0).demoted,
            kThreads * kEach);
}

}  // namespace
}  // namespace quorvane
