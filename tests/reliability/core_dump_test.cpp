// Neither program can leave a core dump, which would hold the password in clear: each lowers its
// own core size limit to 0 at start, however high the limit it was started with.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "temp_dir.h"

namespace quorvane {
namespace {

// The "Max core file size" line of a process's limits, soft and hard.
std::string CoreLimitOf(pid_t pid) {
  std::ifstream limits("/proc/" + std::to_string(pid) + "/limits");
  for (std::string line; std::getline(limits, line);) {
    if (line.starts_with("Max core file size")) {
      return std::regex_replace(line, std::regex(" +"), " ");
    }
  }
  return "no limits";
}

// Waits until the program has done so, or gives what it still reads after a minute: a program
// that never lowers the limit fails then.
std::string CoreLimitOnceLowered(pid_t pid) {
  const std::string lowered = "Max core file size 0 0 bytes ";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  std::string limit = CoreLimitOf(pid);
  while (limit != lowered && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    limit = CoreLimitOf(pid);
  }
  return limit;
}

class CoreDumps : public testing::Test {
 protected:
  // Started with core dumps as large as they may be, so that what the programs read as their
  // limit is what they set themselves.
  void SetUp() override {
    ASSERT_EQ(getrlimit(RLIMIT_CORE, &saved_), 0);
    if (saved_.rlim_max == 0) {
      GTEST_SKIP() << "core dumps are off for the tests already, so the programs cannot show it";
    }
    const rlimit raised{saved_.rlim_max, saved_.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_CORE, &raised), 0);
  }
  void TearDown() override { setrlimit(RLIMIT_CORE, &saved_); }

  std::vector<std::string> Environment() const {
    return {"HOME=" + dir_.path().string(),
            "QUORVANE_SETTINGS_DIR=" + dir_.path().string(),
            "XDG_DATA_HOME=" + dir_.path().string(),
            "XDG_CONFIG_HOME=" + dir_.path().string(),
            "XDG_RUNTIME_DIR=" + dir_.path().string(),
            "QUORVANE_LOGIN_HOST=http://127.0.0.1:9",
            "QT_QPA_PLATFORM=offscreen"};
  }

  rlimit saved_{};
  test::TempDir dir_;
};

TEST_F(CoreDumps, TheTerminalProgramLeavesNone) {
  // Waiting for the password on its standard input, after its start.
  test::ChildProcess cli(QUORVANE_CLI_PATH, {"list", "--seller-centre", "--user", "seller"},
                         Environment());
  EXPECT_EQ(CoreLimitOnceLowered(cli.pid()), "Max core file size 0 0 bytes ");
  cli.Finish("\n");
}

#ifdef QUORVANE_GUI_PATH
TEST_F(CoreDumps, TheWindowLeavesNone) {
  test::ChildProcess window(QUORVANE_GUI_PATH, {}, Environment());
  EXPECT_EQ(CoreLimitOnceLowered(window.pid()), "Max core file size 0 0 bytes ");
}
#endif

}  // namespace
}  // namespace quorvane
