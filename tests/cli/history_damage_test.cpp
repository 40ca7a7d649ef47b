// quorvane-cli's check --changes, report and history over a history that is damaged, read-only,
// in a read-only directory or on a full disk: each says what happened and exits as a scheduled
// job needs, and a damaged or read-only file is left byte for byte as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "child_process.h"
#include "market_areas.h"
#include "sample_market.h"
#include "shared_market_sim.h"
#include "temp_dir.h"

namespace quorvane {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kCli = QUORVANE_CLI_PATH;
constexpr const char* kHeader = "序号\t宝贝标题\t价格\t链接\t状态\t排名\t上次状态\t上次查询\n";

std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Overwrite(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

int Lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

bool MountsWork() {
  return std::system("unshare -rm true >/dev/null 2>&1") == 0;
}

// How a command is run: as it is, or with the file rights root has over permission bits given
// up for good (root's own bypass would make a read-only file writable).
enum class Rights { kAsItIs, kBoundByPermissions };

struct Damage {
  const char* what;
  std::function<void(const std::filesystem::path& history)> apply;
  Rights rights = Rights::kAsItIs;
  bool full_disk = false;
  bool damaged = false;         // the program must call it damaged and leave it alone
  const char* says = "已损坏";  // what the check says of it
};

// One case's own directory: its settings, its data home and the history in it.
struct Scene {
  test::TempDir dir;
  std::filesystem::path data = dir.path() / "data";
  std::filesystem::path history = data / "quorvane" / "history.sqlite3";
};

class HistoryDamageTest : public ::testing::Test {
 protected:
  void Serve(sim::Marketplace market) {
    state_ = std::make_shared<sim::MarketState>(std::move(market));
    sim::ServeEveryArea(sim_, state_, "/shop");
  }

  std::string ShopAddress() const { return sim_.BaseUrl() + "/shop"; }

  std::vector<std::string> Environment(const Scene& scene) const {
    const std::string base = sim_.BaseUrl();
    return {"QUORVANE_LOGIN_HOST=" + base,
            "QUORVANE_SEARCH_HOST=" + base,
            "QUORVANE_SELLER_HOST=" + base,
            "QUORVANE_SETTINGS_DIR=" + (scene.dir.path() / "settings").string(),
            "XDG_DATA_HOME=" + scene.data.string(),
            "HOME=" + scene.dir.path().string(),
            "TZ=UTC",
            "PATH=/usr/bin:/bin:/usr/sbin:/sbin"};
  }

  // The command under the damage's conditions. On a full disk the history's directory is a
  // small file system of its own holding a copy of the history, copied back out after the run.
  test::ProcessResult Cli(const Scene& scene, const Damage& damage,
                          const std::vector<std::string>& args) const {
    std::string script = "\"$0\" \"$@\"";
    if (damage.rights == Rights::kBoundByPermissions && geteuid() == 0) {
      script = "setpriv --bounding-set=-dac_override,-dac_read_search,-fowner -- " + script;
    }
    if (damage.full_disk) {
      const std::string history = scene.history.string();
      const std::string copy = (scene.dir.path() / "history.copy").string();
      const std::uintmax_t size = std::filesystem::file_size(scene.history) + 48 * 1024;
      script = "cp '" + history + "' '" + copy +
               "' && mount -t tmpfs -o size=" + std::to_string(size) + ",mode=0700 none '" +
               scene.history.parent_path().string() + "' && cp '" + copy + "' '" + history +
               "' && " + script + "; status=$?; cp '" + history + "' '" + copy + "'; umount '" +
               scene.history.parent_path().string() + "'; cp '" + copy + "' '" + history +
               "'; exit $status";
      std::vector<std::string> shell = {"-rm", "/bin/sh", "-c", script, kCli};
      shell.insert(shell.end(), args.begin(), args.end());
      return test::RunProcess("/usr/bin/unshare", shell, Environment(scene));
    }
    std::vector<std::string> shell = {"-c", script, kCli};
    shell.insert(shell.end(), args.begin(), args.end());
    return test::RunProcess("/bin/sh", shell, Environment(scene));
  }

  // A history of one check in which the second of four items was demoted; the shop then has
  // the second back and the third dropped, so that the next check changes two standings.
  void CheckOnce(const Scene& scene) {
    sim::Marketplace market = test::SampleShop(4);
    market.items[1].search_page = -1;
    Serve(market);
    const test::ProcessResult first =
        test::RunProcess(kCli, {"check", "--shop", ShopAddress()}, Environment(scene));
    ASSERT_EQ(first.exit_status, 0) << first.err;
    market.items[1].search_page = 0;
    market.items[2].search_page = -1;
    Serve(market);
  }

  sim::MarketSim& sim_ = test::SharedMarketSim();
  std::shared_ptr<sim::MarketState> state_;
};

TEST_F(HistoryDamageTest, EachDamageIsSaidAndADamagedFileIsLeftAsItWas) {
  namespace fs = std::filesystem;
  const Damage damages[] = {
      {"a page overwritten",
       [](const fs::path& history) {
         std::string bytes = Bytes(history);
         bytes.replace(4096, 4096, 4096, '\x5a');
         Overwrite(history, bytes);
       },
       Rights::kAsItIs, false, true},
      {"cut short",
       [](const fs::path& history) { fs::resize_file(history, fs::file_size(history) / 2); },
       Rights::kAsItIs, false, true},
      {"a read-only file",
       [](const fs::path& history) { fs::permissions(history, fs::perms(0400)); },
       Rights::kBoundByPermissions, false, false, "是只读的，无法写入"},
      {"a read-only directory",
       [](const fs::path& history) { fs::permissions(history.parent_path(), fs::perms(0500)); },
       Rights::kBoundByPermissions, false, false, "但不记录本次查询"},
      {"a full disk", [](const fs::path&) {}, Rights::kAsItIs, true, false, "磁盘已满"},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    if (damage.full_disk && !MountsWork()) {
      std::cerr << "no mount namespace here: the full disk is not tried\n";
      continue;
    }
    const Scene scene;
    CheckOnce(scene);
    const fs::path& path = scene.history;
    ASSERT_GT(fs::file_size(path), 8192u);
    damage.apply(path);
    const std::string before = Bytes(path);

    // The check still checks and writes what it knows, but --changes cannot promise the rest.
    const test::ProcessResult check =
        Cli(scene, damage, {"check", "--shop", ShopAddress(), "--changes"});
    EXPECT_EQ(check.exit_status, 1) << check.err;
    EXPECT_THAT(check.out, testing::StartsWith(kHeader));
    EXPECT_THAT(check.err, HasSubstr("历史记录 " + path.string() + " "));
    EXPECT_THAT(check.err, HasSubstr(damage.says));
    EXPECT_THAT(check.err, HasSubstr("全部完成！正常：3，降权：1"));
    EXPECT_THAT(check.err, HasSubstr("--changes：历史记录 " + path.string() +
                                     " 出错（见上文），无法确知哪些行的状态有变化"));
    if (damage.damaged) {
      EXPECT_EQ(check.out, kHeader);
      EXPECT_THAT(check.err, HasSubstr("历史记录 " + path.string() + " "));
      EXPECT_THAT(check.err, HasSubstr("已损坏"));
      EXPECT_THAT(check.err, HasSubstr("；查询照常进行，但不使用历史记录"));
      EXPECT_EQ(check.err.find("已损坏"), check.err.rfind("已损坏")) << "said once";
    } else {
      EXPECT_EQ(Lines(check.out), 3) << "the two changes, read from the history before";
    }

    const test::ProcessResult report =
        Cli(scene, damage, {"report", "--html", (scene.dir.path() / "report.html").string()});
    const test::ProcessResult history = Cli(scene, damage, {"history"});
    if (damage.damaged) {
      EXPECT_EQ(report.exit_status, 1);
      EXPECT_THAT(report.err, HasSubstr("历史记录 " + path.string() + " "));
      EXPECT_THAT(report.err, HasSubstr("已损坏"));
      EXPECT_FALSE(fs::exists(scene.dir.path() / "report.html"));
      EXPECT_EQ(history.exit_status, 1);
      EXPECT_THAT(history.err, HasSubstr("历史记录 " + path.string() + " "));
      EXPECT_THAT(history.err, HasSubstr("已损坏"));
    } else {
      EXPECT_EQ(report.exit_status, 0) << report.err;
      EXPECT_THAT(Bytes(scene.dir.path() / "report.html"), HasSubstr("<!DOCTYPE html>"));
      EXPECT_EQ(history.exit_status, 0) << history.err;
      EXPECT_GE(Lines(history.out), 1 + 4) << "every verdict of the first check";
    }
    if (!damage.full_disk) {
      EXPECT_EQ(Bytes(path), before) << "byte for byte";
    }
    fs::permissions(path.parent_path(), fs::perms(0700));
  }
}

}  // namespace
}  // namespace quorvane
