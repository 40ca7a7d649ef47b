// A successful login remembers the password sealed: never in clear in ok.ini, on the status line
// or in what quorvane-cli writes, and ok.ini and the sealing key readable by their owner only.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "account/key_file_key_store.h"
#include "account/user_vault.h"
#include "app/session.h"
#include "app/session_login.h"
#include "child_process.h"
#include "fake_window.h"
#include "login_page.h"
#include "market_areas.h"
#include "private_sealing_key.h"
#include "sample_market.h"
#include "settings/settings_keys.h"
#include "shared_market_sim.h"
#include "sim_hosts.h"
#include "temp_dir.h"
#include "test_session.h"
#include "text/gbk_codec.h"
#include "text/text_ops.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;
using ::testing::Each;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr fs::perms kOwnerReadWrite = fs::perms::owner_read | fs::perms::owner_write;

fs::perms ModeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return static_cast<fs::perms>(info.st_mode & 07777);
}

std::string FileText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Passwords as typed, in UTF-8: letters and digits, Chinese, and what a URL query treats apart.
const char* const kPasswords[] = {"s3cret-Pass", "密码Secret123", "p@ss word&=%+#"};

std::string PasswordName(const testing::TestParamInfo<const char*>& info) {
  return "Password" + std::to_string(info.index);
}

class PasswordSecrecy : public testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() { test::UsePrivateSealingKey(); }

  void SetUp() override {
    sim_.ClearFaults();
    sim::Marketplace market = test::SampleMarketplace(1);
    market.account.password = Password();
    sim::ServeLoginPage(sim_, std::make_shared<sim::MarketState>(market));
  }

  void TearDown() override { context_.workers.WaitUntilIdle(); }

  std::string Password() const { return Utf8ToGbk(GetParam()); }

  sim::MarketSim& sim_ = test::SharedMarketSim();
  test::TestSession session_{test::HostsOf(sim_)};
  SettingsFile& settings_ = session_.settings;
  test::FakeWindow& window_ = session_.fake_window;
  Session& context_ = session_.context;
};

TEST_P(PasswordSecrecy, ALoginKeepsThePasswordOutOfEverythingItWritesOrShows) {
  const std::string password = Password();
  ASSERT_TRUE(SessionLogin(context_, test::SampleAccountName(), password));
  ASSERT_EQ(window_.LastStatusMessage(), test::SampleAccountName() + Utf8ToGbk(" 登陆成功..."));

  const std::string stored = settings_.ReadSetting(kSettingsSection, "pass");
  EXPECT_EQ(context_.vault.Recover(stored), password);
  for (const std::string& form : {password, PercentEncodeAll(password)}) {
    EXPECT_THAT(FileText(settings_.Path()), Not(HasSubstr(form)));
    EXPECT_THAT(window_.StatusTexts(), Each(Not(HasSubstr(form))));
  }
  EXPECT_EQ(ModeOf(settings_.Path()), kOwnerReadWrite);
  const fs::path key_file = KeyFileKeyStore::DefaultPath();
  EXPECT_EQ(ModeOf(key_file), kOwnerReadWrite);
  EXPECT_EQ(ModeOf(key_file.parent_path()), fs::perms::owner_all);
}

INSTANTIATE_TEST_SUITE_P(Passwords, PasswordSecrecy, testing::ValuesIn(kPasswords), PasswordName);

// quorvane-cli run as it is meant to be: the password never on its command line, only on its
// standard input or in QUORVANE_PASSWORD.
class CliPasswordSecrecy : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    sim_.ClearFaults();
    sim::Marketplace market = test::SampleMarketplace(2);
    market.account.password = Utf8ToGbk(GetParam());
    sim::ServeEveryArea(sim_, std::make_shared<sim::MarketState>(market), "/shop");
  }

  test::ProcessResult Cli(std::string_view input, std::vector<std::string> environment) const {
    const std::string base = sim_.BaseUrl();
    for (const char* host :
         {"QUORVANE_LOGIN_HOST=", "QUORVANE_SEARCH_HOST=", "QUORVANE_SELLER_HOST="}) {
      environment.push_back(host + base);
    }
    environment.push_back("QUORVANE_SETTINGS_DIR=" + dir_.path().string());
    environment.push_back("XDG_DATA_HOME=" + (dir_.path() / "data").string());
    environment.push_back("HOME=" + dir_.path().string());
    return test::RunProcess(
        QUORVANE_CLI_PATH,
        {"list", "--seller-centre", "--user", GbkToUtf8(test::SampleAccountName())}, environment,
        input);
  }

  sim::MarketSim& sim_ = test::SharedMarketSim();
  test::TempDir dir_;
};

TEST_P(CliPasswordSecrecy, TheCliKeepsThePasswordOutOfItsOutputAndItsFiles) {
  const std::string password = GetParam();
  const struct {
    const char* via;
    std::string input;
    std::vector<std::string> environment;
  } ways[] = {
      {"standard input", password + "\n", {}},
      {"QUORVANE_PASSWORD", "", {"QUORVANE_PASSWORD=" + password}},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.via);
    const test::ProcessResult result = Cli(way.input, way.environment);
    ASSERT_EQ(result.exit_status, 0) << result.err;

    const fs::path settings = dir_.path() / "ok.ini";
    const fs::path key_file = dir_.path() / "data" / "quorvane" / "sealing.key";
    for (const std::string& form : {password, PercentEncodeAll(password)}) {
      EXPECT_THAT(result.out, Not(HasSubstr(form)));
      EXPECT_THAT(result.err, Not(HasSubstr(form)));
    }
    for (const std::string& form : {Utf8ToGbk(password), PercentEncodeAll(Utf8ToGbk(password))}) {
      EXPECT_THAT(FileText(settings), Not(HasSubstr(form)));
    }
    EXPECT_EQ(ModeOf(settings), kOwnerReadWrite);
    EXPECT_EQ(ModeOf(key_file), kOwnerReadWrite);
    EXPECT_EQ(ModeOf(key_file.parent_path()), fs::perms::owner_all);
  }
}

INSTANTIATE_TEST_SUITE_P(Passwords, CliPasswordSecrecy, testing::ValuesIn(kPasswords),
                         PasswordName);

}  // namespace
}  // namespace quorvane
