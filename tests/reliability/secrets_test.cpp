// A successful login remembers the password sealed: never in clear in ok.ini or on the status
// line, and ok.ini and the sealing key readable by their owner only.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "account/key_file_key_store.h"
#include "account/login.h"
#include "account/password_protection.h"
#include "app/app_context.h"
#include "app/worker_threads.h"
#include "fake_window.h"
#include "login_page.h"
#include "net/gbk_codec.h"
#include "net/http_request.h"
#include "net/text_ops.h"
#include "private_sealing_key.h"
#include "sample_market.h"
#include "shared_market_sim.h"
#include "temp_dir.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;
using ::testing::Each;
using ::testing::HasSubstr;
using ::testing::Not;

fs::perms ModeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return static_cast<fs::perms>(info.st_mode & 07777);
}

class PasswordSecrecy : public testing::TestWithParam<std::string> {
 protected:
  static void SetUpTestSuite() { test::UsePrivateSealingKey(); }

  void SetUp() override {
    sim_.ClearFaults();
    ClearHttpCookies();
    sim::Marketplace market = test::SampleMarketplace(1);
    market.account.password = Password();
    sim::ServeLoginPage(sim_, std::make_shared<sim::MarketState>(market));
  }

  void TearDown() override { WaitForWorkers(); }

  std::string Password() const { return Utf8ToGbk(GetParam()); }

  std::string SettingsText() {
    std::ifstream file(settings_.Path(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  sim::MarketSim& sim_ = test::SharedMarketSim();
  test::TempDir dir_;
  SettingsFile settings_{dir_.path() / "ok.ini"};
  test::FakeWindow window_;
  AppContext context_{window_, settings_};
};

TEST_P(PasswordSecrecy, ALoginKeepsThePasswordOutOfEverythingItWritesOrShows) {
  const std::string password = Password();
  window_.SetText(EditBox::kUser, test::SampleAccountName());
  window_.SetText(EditBox::kPassword, password);
  LoginWorker(context_);
  ASSERT_EQ(window_.LastStatusMessage(), test::SampleAccountName() + Utf8ToGbk(" 登陆成功..."));

  const std::string stored = settings_.ReadSetting(kSettingsSection, "pass");
  EXPECT_EQ(RecoverPassword(stored), password);
  for (const std::string& form : {password, PercentEncodeAll(password)}) {
    EXPECT_THAT(SettingsText(), Not(HasSubstr(form)));
    EXPECT_THAT(window_.StatusTexts(), Each(Not(HasSubstr(form))));
  }
  EXPECT_EQ(ModeOf(settings_.Path()), fs::perms::owner_read | fs::perms::owner_write);
  const fs::path key_file = KeyFileKeyStore::DefaultPath();
  EXPECT_EQ(ModeOf(key_file), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ModeOf(key_file.parent_path()), fs::perms::owner_all);
}

INSTANTIATE_TEST_SUITE_P(Passwords, PasswordSecrecy,
                         testing::Values("s3cret-Pass", "密码Secret123", "p@ss word&=%+#"),
                         [](const auto& param) {
                           return "Password" + std::to_string(param.index);
                         });

}  // namespace
}  // namespace quorvane
