// The web login window against the simulated marketplace, end to end: the seller's form filled
// and sent by script as a person would, the session it leaves serving the engine's seller-centre
// requests, a new terminal process, and its end once the marketplace no longer takes it.
#include "gui/web_login.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "account/remembered_session.h"
#include "account/user_vault.h"
#include "actions/item_action.h"
#include "app/session_actions.h"
#include "app/session_token.h"
#include "app/session_web_login.h"
#include "app/start_listing.h"
#include "app/window_listing_progress.h"
#include "child_process.h"
#include "fake_window.h"
#include "gui/connect_commands.h"
#include "gui/link_label.h"
#include "gui/main_window.h"
#include "gui/qt_window.h"
#include "login_page.h"
#include "sample_market.h"
#include "settings/default_settings_path.h"
#include "settings/settings.h"
#include "text/gbk_codec.h"
#include "text/text_ops.h"
#include "texts/failure_text.h"
#include "web_login_world.h"

namespace quorvane {
namespace {

using test::World;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kCli = QUORVANE_CLI_PATH;
constexpr int kPatienceMs = 60000;

const std::string kLoggedIn = Utf8ToGbk("网页登陆成功...");
const std::string kCancelled = Utf8ToGbk("网页登陆已取消...");
const std::string kExpired = Utf8ToGbk("登陆已过期，请重新登陆...");

bool PumpUntil(const std::function<bool()>& holds) {
  return QTest::qWaitFor(holds, kPatienceMs);
}

// What the page's script gives back, waited for.
QVariant RunScript(QWebEnginePage* page, const QString& script) {
  QVariant result;
  bool done = false;
  page->runJavaScript(script, [&](const QVariant& value) {
    result = value;
    done = true;
  });
  EXPECT_TRUE(PumpUntil([&] { return done; })) << script.toStdString();
  return result;
}

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The cookie values of the sessions the marketplace has open.
std::vector<std::string> OpenSessions() {
  return World().state->With([](sim::Marketplace& market) {
    std::vector<std::string> values;
    for (const auto& [value, token] : market.sessions) {
      values.push_back(value);
    }
    return values;
  });
}

class WebLoginTest : public testing::Test {
 protected:
  void SetUp() override {
    ForgetWebSession(context_);
    sim::ExpireSessions(*World().state);
    World().state->With([](sim::Marketplace& market) {
      for (sim::SimItem& item : market.items) {
        item.on_sale = true;
      }
    });
  }
  void TearDown() override {
    context_.workers.WaitUntilIdle();
    ForgetWebSession(context_);
  }

  // Opens the window on the login page and waits for its form.
  QPointer<WebLoginWindow> OpenOnTheForm(
      std::chrono::milliseconds limit = WebLoginWindow::kDefaultTimeLimit) {
    QPointer<WebLoginWindow> login = OpenWebLogin(context_, limit);
    EXPECT_TRUE(PumpUntil([&] {
      return !login ||
             RunScript(login->Page(), "document.getElementById('login-form') !== null").toBool();
    }));
    return login;
  }

  // Logs in as the seller would: the name and password typed into the form and sent.
  void LogInThroughTheWindow() {
    QPointer<WebLoginWindow> login = OpenOnTheForm();
    ASSERT_TRUE(login);
    const QString name = QString::fromStdString(GbkToUtf8(test::SampleAccountName()));
    const QString password = QString::fromStdString(GbkToUtf8(test::SampleAccountPassword()));
    RunScript(login->Page(),
              QStringLiteral("document.getElementById('TPL_username').value = '%1';"
                             "document.getElementById('TPL_password').value = '%2';"
                             "document.getElementById('login-form').requestSubmit(); true")
                  .arg(name, password));
    ASSERT_TRUE(PumpUntil(
        [&] { return !login && context_.workers.WaitUntilIdleFor(std::chrono::milliseconds(0)); }));
    ASSERT_THAT(window_.StatusMessages(), Contains(kLoggedIn));
  }

  test::ProcessResult Cli(const std::vector<std::string>& args) {
    return test::RunProcess(kCli, args, World().Environment());
  }

  test::FakeWindow window_;
  SettingsFile settings_{DefaultSettingsPath()};
  // Its key where the terminal processes of the test find it.
  UserVault vault_;
  Session context_{.window = window_,
                   .settings = settings_,
                   .http = HttpClient(World().Hosts()),
                   .vault = vault_};
  WindowListingProgress listing_{window_, context_.items, &ListingClosingLine};
};

TEST_F(WebLoginTest, TheWindowsSessionListsAndDelistsAndServesANewTerminalProcess) {
  LogInThroughTheWindow();
  ASSERT_TRUE(context_.web_session);

  const std::optional<ListingOutcome> in_window = ListInto(context_, {"", false}, listing_);
  ASSERT_TRUE(in_window);
  EXPECT_TRUE(in_window->Whole());
  EXPECT_EQ(context_.items.Count(), 5);
  const Result<std::string> token = FetchHeldToken(context_);
  ASSERT_TRUE(token);
  const Result<ActionResult> posted =
      PostItemAction(context_.http, ActionOffShelf, {test::SampleListed(1).id}, token.value());
  ASSERT_TRUE(posted);
  EXPECT_EQ(posted->failed_posts, 0);
  EXPECT_FALSE(
      World().state->With([](sim::Marketplace& market) { return market.items[0].on_sale; }));

  // The remembered session: private, and no cookie of it in clear.
  const std::filesystem::path file = RememberedSessionPath();
  EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0600));
  EXPECT_EQ(std::filesystem::status(file.parent_path()).permissions(),
            std::filesystem::perms(0700));
  const std::string stored = FileText(file);
  ASSERT_FALSE(OpenSessions().empty());
  for (const std::string& session : OpenSessions()) {
    EXPECT_THAT(stored, Not(HasSubstr(session)));
  }
  EXPECT_THAT(stored, Not(HasSubstr(std::string(sim::kSessionCookie))));

  // A new process, with no password anywhere, lists the seller centre in the same session.
  World().sim.ClearRequests();
  const test::ProcessResult listed = Cli({"list", "--seller-centre"});
  EXPECT_EQ(listed.exit_status, 0) << listed.err;
  EXPECT_THAT(listed.out, HasSubstr(GbkToUtf8(test::SampleListed(2).title)));
  EXPECT_THAT(listed.out, Not(HasSubstr(GbkToUtf8(test::SampleListed(1).title))));
  EXPECT_TRUE(World().sim.RequestsTo("/member/login.jhtml").empty());

  const test::ProcessResult session = Cli({"session"});
  EXPECT_EQ(session.exit_status, 0) << session.err;
  EXPECT_THAT(session.out, HasSubstr("已记住网页登陆的会话"));
}

TEST_F(WebLoginTest, ASessionTheMarketplaceNoLongerTakesIsReportedAndForgottenInTheWindow) {
  LogInThroughTheWindow();
  sim::ExpireSessions(*World().state);

  const std::optional<ListingOutcome> listed = ListInto(context_, {"", false}, listing_);
  ASSERT_TRUE(listed && listed->failure);
  EXPECT_EQ(listed->failed_page, 1);
  EXPECT_EQ(listed->failure->kind, Failure::Kind::kWrongHost);
  EXPECT_EQ(window_.LastStatusMessage(), kExpired);
  EXPECT_FALSE(std::filesystem::exists(RememberedSessionPath()));
  EXPECT_FALSE(context_.web_session);
  EXPECT_EQ(LoadRememberedSession(vault_), std::nullopt);
}

TEST_F(WebLoginTest, ADelistInTheWindowOnAnExpiredSessionSaysSoLastAndPostsNothing) {
  LogInThroughTheWindow();
  ListInto(context_, {"", false}, listing_);
  ASSERT_EQ(context_.items.Count(), 5);
  context_.items.SetTicked(0, true);
  sim::ExpireSessions(*World().state);

  DelistTickedRows(context_);
  context_.workers.WaitUntilIdle();
  EXPECT_EQ(window_.LastStatusMessage(), kExpired);
  EXPECT_FALSE(std::filesystem::exists(RememberedSessionPath()));
  EXPECT_TRUE(
      World().state->With([](sim::Marketplace& market) { return market.items[0].on_sale; }));
}

TEST_F(WebLoginTest, ASessionTheMarketplaceNoLongerTakesEndsTheTerminalsJobWithStatusOne) {
  LogInThroughTheWindow();
  sim::ExpireSessions(*World().state);

  const test::ProcessResult listed = Cli({"list", "--seller-centre"});
  EXPECT_EQ(listed.exit_status, 1);
  EXPECT_THAT(listed.err, HasSubstr("登陆已过期，请重新登陆..."));
  EXPECT_FALSE(std::filesystem::exists(RememberedSessionPath()));

  const test::ProcessResult session = Cli({"session"});
  EXPECT_EQ(session.exit_status, 1);
  EXPECT_THAT(session.out, HasSubstr("没有记住网页登陆的会话"));
}

TEST_F(WebLoginTest, ThePageWithTheLoggedInMarkerEndsTheLoginToo) {
  QPointer<WebLoginWindow> login = OpenOnTheForm();
  ASSERT_TRUE(login);
  const std::string address = context_.http.Hosts().login + "/member/login.jhtml?TPL_username=" +
                              PercentEncodeAll(test::SampleAccountName()) +
                              "&TPL_password=" + PercentEncodeAll(test::SampleAccountPassword());
  login->Page()->load(QUrl(QString::fromStdString(address)));
  ASSERT_TRUE(PumpUntil(
      [&] { return !login && context_.workers.WaitUntilIdleFor(std::chrono::milliseconds(0)); }));
  EXPECT_THAT(window_.StatusMessages(), Contains(kLoggedIn));
  EXPECT_TRUE(std::filesystem::exists(RememberedSessionPath()));
}

TEST_F(WebLoginTest, AClosedOrTimedOutWindowChangesNothing) {
  QPointer<WebLoginWindow> login = OpenOnTheForm();
  ASSERT_TRUE(login);
  EXPECT_TRUE(login->Page()->profile()->isOffTheRecord());
  login->close();
  ASSERT_TRUE(PumpUntil([&] { return !login; }));
  EXPECT_EQ(window_.LastStatusMessage(), kCancelled);

  login = OpenWebLogin(context_, std::chrono::milliseconds(300));
  ASSERT_TRUE(PumpUntil([&] { return !login; }));
  EXPECT_EQ(window_.LastStatusMessage(), kCancelled);

  EXPECT_THAT(window_.StatusMessages(), Not(Contains(kLoggedIn)));
  EXPECT_FALSE(std::filesystem::exists(RememberedSessionPath()));
  EXPECT_FALSE(context_.web_session);
}

TEST_F(WebLoginTest, AnExpiredSessionEndsADelistInTheTerminalBeforeAnythingIsPosted) {
  LogInThroughTheWindow();
  sim::ExpireSessions(*World().state);
  World().sim.ClearRequests();

  const test::ProcessResult delisted = Cli({"delist", test::SampleListed(1).id});
  EXPECT_EQ(delisted.exit_status, 1);
  EXPECT_THAT(delisted.err, HasSubstr("登陆已过期，请重新登陆..."));
  EXPECT_FALSE(std::filesystem::exists(RememberedSessionPath()));
  for (const sim::RecordedRequest& request : World().sim.Requests()) {
    EXPECT_NE(request.method, "POST") << request.target;
  }
  EXPECT_TRUE(
      World().state->With([](sim::Marketplace& market) { return market.items[0].on_sale; }));
}

// The label in the real window: on the login box's title line, clear of the box's controls, and
// it opens the login window.
TEST(WebLoginLabel, StandsOnTheLoginBoxsTitleLineAndOpensTheLoginWindow) {
  MainWindow window;
  QtWindow qt_window(window);
  SettingsFile settings(DefaultSettingsPath());
  UserVault vault;
  Session context{.window = qt_window,
                  .settings = settings,
                  .http = HttpClient(World().Hosts()),
                  .vault = vault};
  ConnectCommands(window, context, qt_window);
  window.show();
  const MainWindow::Controls& c = window.controls();
  ASSERT_EQ(c.web_login->parentWidget(), c.login_box);
  EXPECT_EQ(c.web_login->text(), QStringLiteral("网页登陆"));
  EXPECT_TRUE(c.login_box->rect().contains(c.web_login->geometry()));
  for (const QWidget* other : std::initializer_list<const QWidget*>{
           c.user_label, c.user, c.password_label, c.password, c.login, c.clear_account}) {
    EXPECT_FALSE(c.web_login->geometry().intersects(other->geometry()))
        << qPrintable(other->objectName());
  }

  QTest::mouseClick(c.web_login, Qt::LeftButton);
  QPointer<WebLoginWindow> login;
  ASSERT_TRUE(PumpUntil([&] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* found = qobject_cast<WebLoginWindow*>(top);
          found != nullptr && found->isVisible()) {
        login = found;
      }
    }
    return !login.isNull();
  }));
  ASSERT_TRUE(PumpUntil([&] {
    return login->Page()->url().toString().startsWith(
        QString::fromStdString(context.http.Hosts().login));
  }));
  login->close();
  ASSERT_TRUE(PumpUntil([&] { return !login; }));
  EXPECT_THAT(c.status_panels[1]->text().toStdString(), HasSubstr("网页登陆已取消..."));
}

}  // namespace
}  // namespace quorvane
