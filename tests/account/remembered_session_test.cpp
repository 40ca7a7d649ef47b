// The remembered session on the disk: sealed, private, read back whole or not at all.
#include "account/remembered_session.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/session.h"
#include "app/session_web_login.h"
#include "fake_window.h"
#include "net/cookie_lines.h"
#include "settings/settings.h"
#include "temp_dir.h"
#include "text/gbk_codec.h"

namespace quorvane {
namespace {

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

mode_t ModeOf(const std::filesystem::path& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

// The data home (and with it the session file) is a directory of these tests' own, and the vault
// keeps its key in a file there: no desktop keyring is asked.
class RememberedSessionTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    data_home_ = std::make_unique<test::TempDir>();
    setenv("XDG_DATA_HOME", data_home_->path().c_str(), 1);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
  static void TearDownTestSuite() { data_home_.reset(); }

  void SetUp() override {
    vault_ = std::make_unique<UserVault>(data_home_->path() / "quorvane" / "sealing.key");
    ForgetRememberedSession();
  }
  void TearDown() override { ForgetRememberedSession(); }

  static inline std::unique_ptr<test::TempDir> data_home_;
  std::unique_ptr<UserVault> vault_;
  const std::vector<WebCookie> cookies_ = {
      {"cookie2", "1b9c2e7fa4d5", ".market.localhost", "/", 1893456000, true, true},
      {"sim_session", "77c0ffee77c0ffee", "login.market.localhost", "/", 0, false, false},
  };
};

TEST_F(RememberedSessionTest, IsKeptSealedInAPrivateFileAndComesBackWhole) {
  ASSERT_TRUE(RememberSession(*vault_, cookies_));
  const std::filesystem::path path = RememberedSessionPath();
  EXPECT_EQ(ModeOf(path), 0600u);
  EXPECT_EQ(ModeOf(path.parent_path()), 0700u);
  const std::string stored = FileText(path);
  for (const WebCookie& cookie : cookies_) {
    EXPECT_EQ(stored.find(cookie.value), std::string::npos) << cookie.name;
    EXPECT_EQ(stored.find(cookie.name), std::string::npos) << cookie.name;
  }
  EXPECT_EQ(LoadRememberedSession(*vault_), cookies_);

  ForgetRememberedSession();
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(LoadRememberedSession(*vault_), std::nullopt);
}

TEST_F(RememberedSessionTest, AFileChangedCutShortOrInClearIsNoSession) {
  ASSERT_TRUE(RememberSession(*vault_, cookies_));
  const std::filesystem::path path = RememberedSessionPath();
  const std::string sealed = FileText(path);
  std::string changed = sealed;
  changed[changed.size() / 2] = changed[changed.size() / 2] == 'a' ? 'b' : 'a';
  std::string lines;
  for (const WebCookie& cookie : cookies_) {
    lines += NetscapeCookieLine(cookie) + "\n";
  }
  for (const std::string& damaged : {changed, sealed.substr(0, sealed.size() / 2), lines}) {
    WriteFile(path, damaged);
    EXPECT_EQ(LoadRememberedSession(*vault_), std::nullopt) << damaged;
  }
}

// A cookie whose line would pass 4096 bytes is handed neither to the engine nor to the file, and
// the status line says how many were left out.
TEST_F(RememberedSessionTest, ACookieTooLongToHandOverIsLeftOutAndCounted) {
  test::FakeWindow window;
  test::TempDir dir;
  SettingsFile settings(dir.path() / "ok.ini");
  Session context{.window = window,
                  .settings = settings,
                  .http = HttpClient(MarketHosts{"http://login.market.localhost:1",
                                                 "http://s.market.localhost:1",
                                                 "http://sell.market.localhost:1"}),
                  .vault = *vault_};
  std::vector<WebCookie> cookies = cookies_;
  cookies.push_back({"huge", std::string(kMaxCookieLineBytes, 'h'), ".market.localhost", "/"});

  AdoptWebSession(context, cookies);

  const std::vector<std::string> messages = window.StatusMessages();
  EXPECT_NE(std::find(messages.begin(), messages.end(),
                      Utf8ToGbk("1个Cookie无法使用（超过4096字节，或含有制表符、换行），已略过")),
            messages.end());
  EXPECT_EQ(LoadRememberedSession(*vault_).value(), cookies_);
}

TEST_F(RememberedSessionTest, ANewSessionReplacesTheOldOneWhole) {
  ASSERT_TRUE(RememberSession(*vault_, cookies_));
  const std::vector<WebCookie> next = {{"cookie2", "0000aaaa", ".market.localhost"}};
  ASSERT_TRUE(RememberSession(*vault_, next));
  EXPECT_EQ(LoadRememberedSession(*vault_), next);
  EXPECT_EQ(ModeOf(RememberedSessionPath()), 0600u);
}

}  // namespace
}  // namespace quorvane
