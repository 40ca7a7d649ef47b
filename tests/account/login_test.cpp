// The login and the remembered account against the simulated marketplace.
#include "account/login.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

#include "account/user_vault.h"
#include "app/session_login.h"
#include "fake_window.h"
#include "login_page.h"
#include "private_sealing_key.h"
#include "sample_market.h"
#include "seller_centre.h"
#include "settings/file_lock.h"
#include "settings/settings_keys.h"
#include "shared_market_sim.h"
#include "sim_hosts.h"
#include "temp_dir.h"
#include "test_session.h"
#include "text/gbk_codec.h"

namespace quorvane {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr std::string_view kLoginPath = "/member/login.jhtml";
// 小店主 in GBK, every byte escaped.
constexpr std::string_view kEscapedName = "%D0%A1%B5%EA%D6%F7";

std::string Gbk(std::string_view utf8) {
  return Utf8ToGbk(utf8);
}

class LoginTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The sealing key of the remembered password goes to a file in a directory of the test's
    // own, never to the keyring of whoever runs the tests.
    static const test::TempDir data_home;
    setenv("XDG_DATA_HOME", data_home.path().string().c_str(), 1);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }

  void SetUp() override {
    sim_.ClearFaults();
    sim_.ClearRequests();
    Serve(test::SampleMarketplace(3));
  }

  // A worker left running by a failed expectation must not outlive the window and context.
  void TearDown() override { context_.workers.WaitUntilIdle(); }

  void Serve(sim::Marketplace market) {
    auto state = std::make_shared<sim::MarketState>(std::move(market));
    sim::ServeLoginPage(sim_, state);
    sim::ServeSellerCentre(sim_, state);
  }

  void LogIn(std::string_view name, std::string_view password) {
    StartLogin(context_, std::string(name), SecretText(std::string(password)));
    context_.workers.WaitUntilIdle();
  }

  std::string Setting(std::string_view key) { return settings_.ReadSetting(kSettingsSection, key); }

  std::string SettingsText() {
    std::ifstream file(settings_.Path(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  std::string LoginTarget() {
    const auto requests = sim_.RequestsTo(kLoginPath);
    return requests.size() == 1 ? requests.front().target : "not one login request";
  }

  bool SellerCentreOpen() {
    return context_.http.Exchange(context_.http.Hosts().seller + "/auction/goods/goods_on_sale.htm")
               .body.find("_tb_token_") != std::string::npos;
  }

  sim::MarketSim& sim_ = test::SharedMarketSim();
  test::TestSession session_{test::HostsOf(sim_)};
  test::TempDir& dir_ = session_.dir;
  SettingsFile& settings_ = session_.settings;
  test::FakeWindow& window_ = session_.fake_window;
  Session& context_ = session_.context;
};

TEST_F(LoginTest, ASuccessfulLoginRemembersTheAccountWithItsPasswordSealed) {
  const std::string name = test::SampleAccountName();
  const std::string password = test::SampleAccountPassword();
  // The form token of the login before: another seller's, perhaps.
  context_.seller_token.Set("earlier");
  LogIn(name, password);

  EXPECT_THAT(window_.StatusMessages(),
              ElementsAre(name + Gbk(" 正在登陆..."), name + Gbk(" 登陆成功...")));
  EXPECT_EQ(context_.seller_token.Get(), "");
  EXPECT_EQ(LoginTarget(), std::string(kLoginPath) + "?TPL_username=" + std::string(kEscapedName) +
                               "&TPL_password=%73%33%63%72%65%74%2D%50%61%73%73"
                               "&action=Authenticator&event_submit_do_login=anything");
  EXPECT_EQ(Setting("name"), name);
  const std::string stored = Setting("pass");
  EXPECT_EQ(context_.vault.Recover(stored), password);
  EXPECT_THAT(stored, Not(HasSubstr(password)));
  EXPECT_THAT(SettingsText(), Not(HasSubstr(password)));
  EXPECT_EQ(window_.Account(), name);
  EXPECT_TRUE(SellerCentreOpen());
}

TEST_F(LoginTest, AFailedLoginKeepsTheAccountRememberedBefore) {
  settings_.WriteSetting(kSettingsSection, "name", "before");
  settings_.WriteSetting(kSettingsSection, "pass", "kept");
  const std::string name = test::SampleAccountName();
  context_.seller_token.Set("earlier");
  LogIn(name, "wrong");

  EXPECT_EQ(context_.seller_token.Get(), "earlier");
  EXPECT_THAT(window_.StatusMessages(),
              ElementsAre(name + Gbk(" 正在登陆..."), name + Gbk(" 登陆失败...")));
  EXPECT_EQ(Setting("name"), "before");
  EXPECT_EQ(Setting("pass"), "kept");
  EXPECT_EQ(window_.Account(), "");
  EXPECT_FALSE(SellerCentreOpen());
}

// The command alone: it tells its steps, says nothing to the window and gives back the account,
// which only a success remembers.
TEST_F(LoginTest, TheLoginCommandTellsItsStepsAndGivesBackTheAccount) {
  struct Steps final : LoginProgress {
    std::vector<std::string> told;
    void Sending() override { told.push_back("sending"); }
    void LoggedIn() override { told.push_back("logged in"); }
  };
  const std::string name = test::SampleAccountName();
  Steps refused;
  const Result<Account> wrong =
      Login(context_.http, settings_, context_.vault, name, "wrong", refused);
  ASSERT_FALSE(wrong);
  EXPECT_EQ(wrong.error().kind, Failure::Kind::kLoggedOut);
  EXPECT_THAT(refused.told, ElementsAre("sending"));
  EXPECT_FALSE(std::filesystem::exists(settings_.Path()));

  Steps steps;
  const Result<Account> account =
      Login(context_.http, settings_, context_.vault, name, test::SampleAccountPassword(), steps);
  ASSERT_TRUE(account);
  EXPECT_THAT(steps.told, ElementsAre("sending", "logged in"));
  EXPECT_EQ(account->name, name);
  EXPECT_TRUE(account->remembered);
  EXPECT_TRUE(account->password_sealed);
  EXPECT_EQ(Setting("name"), name);
  EXPECT_EQ(context_.vault.Recover(Setting("pass")), test::SampleAccountPassword());
  EXPECT_TRUE(window_.StatusMessages().empty());
  EXPECT_EQ(window_.Account(), "");
}

TEST_F(LoginTest, AnEmptyNameIsSentEmptyAndShownAsJustTheText) {
  LogIn("", "x");

  EXPECT_THAT(window_.StatusMessages(), ElementsAre(Gbk(" 正在登陆..."), Gbk(" 登陆失败...")));
  EXPECT_EQ(LoginTarget(), std::string(kLoginPath) +
                               "?TPL_username=&TPL_password=%78"
                               "&action=Authenticator&event_submit_do_login=anything");
  EXPECT_FALSE(std::filesystem::exists(settings_.Path()));
}

TEST_F(LoginTest, ALoginLostInTransportFailsAndRemembersNothing) {
  for (const std::size_t bytes_sent : {std::size_t{0}, std::size_t{10}}) {
    sim_.ClearFaults();
    sim_.InjectFault(std::string(kLoginPath),
                     {.kind = sim::FaultKind::kResetMidBody, .at_byte = bytes_sent});
    LogIn(test::SampleAccountName(), test::SampleAccountPassword());

    EXPECT_EQ(window_.LastStatusMessage(), test::SampleAccountName() + Gbk(" 登陆失败..."));
    EXPECT_FALSE(std::filesystem::exists(settings_.Path()));
  }
}

TEST_F(LoginTest, APasswordOfAnyBytesReachesTheMarketplaceUnchanged) {
  const std::string password = Gbk("a&b=c%d+e#f g密码");
  sim::Marketplace market = test::SampleMarketplace(1);
  market.account.password = password;
  Serve(market);
  LogIn(test::SampleAccountName(), password);

  const auto requests = sim_.RequestsTo(kLoginPath);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].QueryValue("TPL_password"), password);
  EXPECT_THAT(requests[0].target,
              HasSubstr("&TPL_password=%61%26%62%3D%63%25%64%2B%65%23%66%20%67%C3%DC%C2%EB&"));
  EXPECT_EQ(window_.LastStatusMessage(), test::SampleAccountName() + Gbk(" 登陆成功..."));
  EXPECT_EQ(context_.vault.Recover(Setting("pass")), password);
}

TEST_F(LoginTest, SuccessIsTheMarkerAnywhereInTheResponseInExactlyThatCase) {
  const struct {
    std::string response;
    bool success;
    int status = 200;
  } cases[] = {
      {"<p>xmenu-bd-panelx</p>", true},
      {"menu-bd-panel", true},
      {"<div class=\"MENU-BD-PANEL\">", false},
      {"menu-bd-pane", false},
      {"", false},
      // An error page is no logged-in page, whatever it holds.
      {"<p>menu-bd-panel</p>", false, 500},
      {"<p>menu-bd-panel</p>", false, 403},
  };
  for (const auto& c : cases) {
    sim_.Route(std::string(kLoginPath), [&c](const sim::RecordedRequest&) {
      return sim::Reply{c.status, {}, c.response};
    });
    const Status sent = LoginRequest(context_.http, "n", "p");
    EXPECT_EQ(sent.ok(), c.success) << c.status << " " << c.response;
    if (!sent) {
      EXPECT_EQ(sent.error().kind,
                c.status == 200 ? Failure::Kind::kLoggedOut : Failure::Kind::kStatus);
    }
  }
}

// Two logins with different accounts at once, their writes held back at the settings file's lock
// until both have logged in, so that they meet: whichever wins, its name stands with its own
// password, never with the other's.
TEST_F(LoginTest, TwoLoginsAtOnceAlwaysLeaveANameWithItsOwnPassword) {
  sim_.Route(std::string(kLoginPath), [](const sim::RecordedRequest&) {
    return sim::Reply{200, {}, "menu-bd-panel"};
  });
  struct Attempt {
    std::string name;
    std::string password;
    test::FakeWindow window{};
  };
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Attempt attempts[] = {{"alice", "alice-" + std::to_string(round)},
                          {"bob", "bob-" + std::to_string(round)}};
    std::vector<std::unique_ptr<SettingsFile>> files;
    std::vector<std::unique_ptr<Session>> contexts;
    for (Attempt& attempt : attempts) {
      // A file object each, as two processes would have.
      files.push_back(std::make_unique<SettingsFile>(settings_.Path()));
      contexts.push_back(
          std::unique_ptr<Session>(new Session{.window = attempt.window,
                                               .settings = *files.back(),
                                               .http = HttpClient(test::HostsOf(sim_)),
                                               .vault = test::PrivateVault()}));
    }
    std::vector<std::thread> logins;
    {
      const FileLock held_back(dir_.path() / ".ok.ini.lock");
      ASSERT_TRUE(held_back.held());
      for (std::size_t i = 0; i < contexts.size(); ++i) {
        logins.emplace_back([&context = *contexts[i], &attempt = attempts[i]] {
          SessionLogin(context, attempt.name, attempt.password);
        });
      }
      for (Attempt& attempt : attempts) {
        while (attempt.window.LastStatusMessage() != attempt.name + Gbk(" 登陆成功...")) {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
      }
    }
    for (std::thread& login : logins) {
      login.join();
    }
    const std::string name = Setting("name");
    const std::string password = context_.vault.Recover(Setting("pass"));
    EXPECT_TRUE((name == attempts[0].name && password == attempts[0].password) ||
                (name == attempts[1].name && password == attempts[1].password))
        << name << " with " << password;
  }
}

// Without a place for the sealing key (its directory cannot be made) the login still succeeds;
// the window says that the password was not remembered, and the name stands with no password.
TEST_F(LoginTest, APasswordThatCannotBeRememberedIsSaidToBeSo) {
  const std::filesystem::path not_a_directory = dir_.path() / "file";
  std::ofstream(not_a_directory) << "x";
  UserVault nowhere(not_a_directory / "data" / "quorvane" / "sealing.key");
  Session context{.window = window_,
                  .settings = settings_,
                  .http = HttpClient(test::HostsOf(sim_)),
                  .vault = nowhere};
  StartLogin(context, test::SampleAccountName(),
             SecretText(std::string(test::SampleAccountPassword())));
  context.workers.WaitUntilIdle();
  std::string observed;
  for (const std::string& message : window_.StatusMessages()) {
    observed += GbkToUtf8(message) + "\n";
  }
  EXPECT_EQ(observed + "name=" + GbkToUtf8(Setting("name")) + " pass=" + Setting("pass"),
            "小店主 正在登陆...\n小店主 登陆成功...\n"
            "未能记住密码：没有可保存密钥的地方，下次登陆需重新输入密码...\n"
            "name=小店主 pass=");
}

TEST_F(LoginTest, ALoginRedirectedToAnotherServerLeavesItNoCredentials) {
  sim::MarketSim verifier;
  verifier.Route("/verify", [](const sim::RecordedRequest&) {
    return sim::Reply{200, {}, "<p>verify it is you</p>"};
  });
  for (const int status : {301, 302, 303, 307, 308}) {
    SCOPED_TRACE(status);
    SetUp();
    verifier.ClearRequests();
    sim::Fault moved{.kind = sim::FaultKind::kRedirect};
    moved.redirect_status = status;
    moved.location = verifier.BaseUrl() + "/verify?from=login";
    sim_.InjectFault(std::string(kLoginPath), moved);
    LogIn(test::SampleAccountName(), test::SampleAccountPassword());

    EXPECT_EQ(window_.LastStatusMessage(), test::SampleAccountName() + Gbk(" 登陆失败..."));
    const std::vector<sim::RecordedRequest> seen = verifier.Requests();
    ASSERT_EQ(seen.size(), 1u);
    std::string everything = seen[0].method + " " + seen[0].target + "\n" + seen[0].body;
    for (const sim::HeaderField& field : seen[0].headers) {
      everything += field.name + ": " + field.value + "\n";
    }
    EXPECT_EQ(seen[0].target, "/verify?from=login");
    EXPECT_EQ(seen[0].Header("Referer"), sim_.BaseUrl());
    for (const std::string& secret :
         {std::string("TPL_"), std::string(kEscapedName), std::string("%73%33%63%72"),
          test::SampleAccountName(), test::SampleAccountPassword()}) {
      EXPECT_THAT(everything, Not(HasSubstr(secret)));
    }
  }
}

TEST_F(LoginTest, ClearingForgetsTheAccountButNotTheLogin) {
  LogIn(test::SampleAccountName(), test::SampleAccountPassword());
  ASSERT_EQ(Setting("name"), test::SampleAccountName());
  ClearRememberedAccount(context_);

  EXPECT_THAT(SettingsText(), HasSubstr("name="));
  EXPECT_THAT(SettingsText(), HasSubstr("pass="));
  EXPECT_EQ(Setting("name"), "");
  EXPECT_EQ(Setting("pass"), "");
  EXPECT_EQ(window_.LastStatusMessage(), Gbk("已清除帐号记录..."));
  EXPECT_TRUE(SellerCentreOpen());
}

}  // namespace
}  // namespace quorvane
