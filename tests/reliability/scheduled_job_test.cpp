// A scheduled job of the same user, started without a session bus (as cron starts it), uses the
// account remembered in the desktop session: it finds the session's bus where the user's runtime
// directory keeps it and asks the desktop's keyring there. With no desktop session at all it says
// why it has no password and what to do, in one line; after a login from the terminal without a
// bus, whose key goes to the key file, jobs need no password again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "desktop_session.h"
#include "market_areas.h"
#include "sample_market.h"
#include "shared_market_sim.h"
#include "temp_dir.h"
#include "text/gbk_codec.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

constexpr const char* kJobHome = "QUORVANE_TEST_JOB_HOME";

// The user's home of the test: its settings, its key file, its runtime directory with the bus.
struct JobHome {
  explicit JobHome(fs::path home) : root(std::move(home)) {}
  fs::path Settings() const { return root / "settings"; }
  fs::path KeyFile() const { return root / "data" / "quorvane" / "sealing.key"; }
  fs::path Runtime() const { return root / "runtime"; }
  fs::path root;
};

// quorvane-cli against this process's market-sim, as the desktop session or as a job starts it:
// a job has the user's runtime directory (a systemd timer's has it; cron's falls back to
// /run/user/UID) but no bus address.
test::ProcessResult Cli(const JobHome& home, const std::vector<std::string>& args,
                        const char* bus_address, std::string_view input = {}) {
  const std::string base = test::SharedMarketSim().BaseUrl();
  std::vector<std::string> environment = {
      "QUORVANE_LOGIN_HOST=" + base,
      "QUORVANE_SEARCH_HOST=" + base,
      "QUORVANE_SELLER_HOST=" + base,
      "QUORVANE_SETTINGS_DIR=" + home.Settings().string(),
      "XDG_DATA_HOME=" + (home.root / "data").string(),
      "XDG_CONFIG_HOME=" + (home.root / "config").string(),
      "XDG_RUNTIME_DIR=" + home.Runtime().string(),
      "HOME=" + home.root.string(),
  };
  if (bus_address != nullptr) {
    environment.push_back(std::string("DBUS_SESSION_BUS_ADDRESS=") + bus_address);
  }
  return test::RunProcess(QUORVANE_CLI_PATH, args, environment, input);
}

void ServeTheShop() {
  sim::MarketSim& sim = test::SharedMarketSim();
  sim.ClearFaults();
  sim::ServeEveryArea(sim, std::make_shared<sim::MarketState>(test::SampleMarketplace(3)), "/shop");
}

const std::vector<std::string> kSellerCentre = {"list", "--seller-centre"};

TEST(ScheduledJob, UsesTheDesktopsKeyWithoutABusAddressOrSaysWhyNot) {
  if (!test::DesktopSessionToolsInstalled() || access("/usr/bin/dbus-daemon", X_OK) != 0) {
    GTEST_SKIP() << "dbus-run-session, dbus-daemon or gnome-keyring-daemon is not installed";
  }
  test::TempDir dir;
  const JobHome home(dir.path());
  ASSERT_EQ(mkdir(home.Runtime().c_str(), 0700), 0);
  const fs::path config = home.root / "session.conf";
  std::ofstream(config)
      << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
         " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
         "<busconfig><type>session</type><keep_umask/>\n"
         "<listen>unix:path="
      << (home.Runtime() / "bus").string()
      << "</listen><auth>EXTERNAL</auth>\n"
         "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
         "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";

  // The desktop session: a bus in the runtime directory, an unlocked keyring on it, and the part
  // of this test that needs them run inside.
  const int status = test::RunInDesktopSession({.home = home.root,
                                                .runtime = home.Runtime(),
                                                .bus_options = {"--config-file=" + config.string()},
                                                .environment = {{kJobHome, home.root.string()}}},
                                               "ScheduledJobInsideTheDesktopSession.*");
  if (status == 77) {
    GTEST_SKIP() << "gnome-keyring-daemon would not start here";
  }
  ASSERT_EQ(status, 0) << "the part inside the desktop session failed";
  ASSERT_TRUE(fs::exists(home.root / "inside-done"));

  // The desktop session has ended: the keyring cannot be reached at all.
  ServeTheShop();
  const test::ProcessResult stranded = Cli(home, kSellerCentre, nullptr);
  EXPECT_EQ(stranded.exit_status, 2);
  EXPECT_EQ(std::count(stranded.err.begin(), stranded.err.end(), '\n'), 1) << stranded.err;
  EXPECT_THAT(stranded.err, HasSubstr("记住的密码在这里无法解开"));
  EXPECT_THAT(stranded.err, HasSubstr(home.KeyFile().string()));
  EXPECT_THAT(stranded.err, HasSubstr("或在没有会话总线的地方用 quorvane-cli 登陆一次"));

  // Done as it says: a login from the terminal without a bus keeps its key in the key file...
  const test::ProcessResult terminal_login =
      Cli(home, kSellerCentre, nullptr, test::SampleAccountPassword() + "\n");
  ASSERT_EQ(terminal_login.exit_status, 0) << terminal_login.err;
  EXPECT_TRUE(fs::exists(home.KeyFile()));
  // ...and the next job needs no password.
  const test::ProcessResult job = Cli(home, kSellerCentre, nullptr);
  EXPECT_EQ(job.exit_status, 0) << job.err;
}

// Runs only inside the session that the test above starts.
TEST(ScheduledJobInsideTheDesktopSession, DISABLED_ALoginInTheSessionServesAJobWithoutABusAddress) {
  const char* root = getenv(kJobHome);
  ASSERT_NE(root, nullptr) << "run by UsesTheDesktopsKeyWithoutABusAddressOrSaysWhyNot only";
  const JobHome home{fs::path(root)};
  const char* bus = getenv("DBUS_SESSION_BUS_ADDRESS");
  ASSERT_NE(bus, nullptr);
  ServeTheShop();

  // Logged in from the desktop: the key goes to the keyring, no key file is made.
  const test::ProcessResult desktop_login =
      Cli(home, {"list", "--seller-centre", "--user", GbkToUtf8(test::SampleAccountName())}, bus,
          test::SampleAccountPassword() + "\n");
  ASSERT_EQ(desktop_login.exit_status, 0) << desktop_login.err;
  ASSERT_FALSE(fs::exists(home.KeyFile()));

  // A job while the session runs: no bus address, no password, yet it logs in.
  const test::ProcessResult job = Cli(home, kSellerCentre, nullptr);
  EXPECT_EQ(job.exit_status, 0) << job.err;
  EXPECT_THAT(job.err, HasSubstr(" 登陆成功...")) << job.err;
  EXPECT_FALSE(fs::exists(home.KeyFile()));

  if (!HasFailure()) {
    std::ofstream(home.root / "inside-done") << "done\n";
  }
}

}  // namespace
}  // namespace quorvane
