#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "settings/settings.h"
#include "temp_dir.h"

namespace quorvane {
namespace {

constexpr int kKeys = 4;
constexpr int kRounds = 200;
// Each round's writer counts from round * kRoundSpan, so a value tells which round wrote it.
constexpr long kRoundSpan = 1'000'000;

std::string Key(int k) {
  return "key" + std::to_string(k);
}

// Runs in the child until it is killed: writes every key in turn, ever higher values, and says
// on `ready` when each key holds a value of this round.
[[noreturn]] void WriteForever(const std::filesystem::path& path, int round, int ready) {
  SettingsFile file(path);
  for (long n = 1;; ++n) {
    for (int k = 0; k < kKeys; ++k) {
      file.WriteSetting("taobao", Key(k), std::to_string(round * kRoundSpan + n));
    }
    if (n == 1) {
      const char done = 1;
      (void)!write(ready, &done, 1);
      close(ready);
    }
  }
}

TEST(SettingsFileCrash, KilledWriterLeavesAWholeFileWithEveryKeyAtAnOldOrNewValue) {
  test::TempDir dir;
  const std::filesystem::path path = dir.path() / "ok.ini";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay_us(0, 3000);
  const std::regex whole_file("\\[taobao\\]\n(key[0-9]=[0-9]+\n){" + std::to_string(kKeys) + "}");

  for (int round = 1; round <= kRounds; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      WriteForever(path, round, ready[1]);
    }
    close(ready[1]);
    char done = 0;
    const bool started = read(ready[0], &done, 1) == 1;
    close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(started) << "round " << round;
    ASSERT_TRUE(WIFSIGNALED(status));

    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_TRUE(std::regex_match(text, whole_file)) << "round " << round << ":\n" << text;
    // Keys are written in order, so no key is ahead of the one before it and the first is at
    // most one write ahead of the last.
    SettingsFile file(path);
    long previous = 0;
    for (int k = 0; k < kKeys; ++k) {
      const long value = std::stol(file.ReadSetting("taobao", Key(k)));
      EXPECT_GT(value, round * kRoundSpan) << "round " << round << " " << Key(k);
      EXPECT_LT(value, (round + 1) * kRoundSpan) << "round " << round << " " << Key(k);
      if (k > 0) {
        EXPECT_TRUE(value == previous || value == previous - 1) << "round " << round << "\n"
                                                                << text;
      }
      previous = value;
    }
  }
  // Whatever the killed writers left beside it goes with the next write.
  SettingsFile(path).WriteSetting("taobao", Key(0), "0");
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    left.push_back(entry.path().filename().string());
  }
  EXPECT_THAT(left, testing::UnorderedElementsAre("ok.ini", ".ok.ini.lock"));
}

}  // namespace
}  // namespace quorvane
