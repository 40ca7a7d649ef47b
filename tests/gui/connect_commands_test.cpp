// Every control of the real window against the simulated marketplace: each reaches its command,
// and the window stays usable while a command waits for replies on the UI thread.
#include "gui/connect_commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "browser_stand_in.h"
#include "check/search_url.h"
#include "fake_window.h"
#include "gui/gbk_qstring.h"
#include "gui/item_table_model.h"
#include "gui/link_label.h"
#include "gui/main_window.h"
#include "gui/maker.h"
#include "modal_answerer.h"
#include "private_sealing_key.h"
#include "reply_gate.h"
#include "sample_market.h"
#include "scoped_env.h"
#include "settings/settings_keys.h"
#include "temp_dir.h"
#include "test_session.h"
#include "text/gbk_codec.h"
#include "window_commands_fixture.h"

namespace quorvane {
namespace {

using namespace Qt::StringLiterals;
using test::kPatienceMs;
using test::PumpUntil;
using test::ReplyGate;
using test::Shop;
using test::WindowCommandsTest;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr std::string_view kOnSalePath = "/auction/goods/goods_on_sale.htm";

TEST_F(WindowCommandsTest, ListingButtonAndEnterFillTheListFromTheShop) {
  struct Start {
    const char* what;
    std::function<void(const MainWindow::Controls&)> start;
  };
  const Start starts[] = {
      {"开始获取", [](const MainWindow::Controls& c) { c.listing->click(); }},
      {"Enter",
       [](const MainWindow::Controls& c) { QTest::keyClick(c.shop_address, Qt::Key_Return); }},
  };
  const std::string address = sim_.BaseUrl() + "/shop";
  for (const Start& start : starts) {
    SCOPED_TRACE(start.what);
    context_.items.Clear();
    controls().shop_address->setText(QString::fromStdString(address));
    controls().shop_source->setChecked(true);
    start.start(controls());
    ASSERT_TRUE(PumpUntil([&] { return StatusText().endsWith(u"共找到：3个宝贝！"_s); }));
    EXPECT_TRUE(PumpUntil([&] { return controls().listing->isEnabled(); }));
    ASSERT_TRUE(PumpUntil([&] { return window_.Model().RowCount() == 3; }));
    for (int n = 1; n <= 3; ++n) {
      const QModelIndex title = window_.Model().index(n - 1, kColumnTitle);
      const QModelIndex link = window_.Model().index(n - 1, kColumnLink);
      EXPECT_EQ(window_.Model().data(title).toString(), FromGbk(test::SampleListed(n).title));
      EXPECT_EQ(window_.Model().data(link).toString(), FromGbk(test::SampleListed(n).link));
    }
    EXPECT_EQ(settings_.ReadSetting(kSettingsSection, "tburl"), address);
    EXPECT_EQ(settings_.ReadSetting(kSettingsSection, "dx"), "1");
    EXPECT_TRUE(PumpUntil(
        [this] { return context_.workers.WaitUntilIdleFor(std::chrono::milliseconds(0)); }));
  }
}

// The window reads the source and the address at the click: the seller centre's listing only
// remembers the address, as typed, in GBK.
TEST_F(WindowCommandsTest, ListingButtonWithTheSellerCentreChosenListsTheItemsOnSale) {
  LogIn();
  controls().shop_address->setText(u"https://shop.example/店铺"_s);
  controls().seller_source->setChecked(true);
  controls().listing->click();
  ASSERT_TRUE(PumpUntil([&] { return StatusText().endsWith(u"共找到：3个宝贝！"_s); }));
  EXPECT_TRUE(PumpUntil([&] { return controls().listing->isEnabled(); }));
  EXPECT_TRUE(PumpUntil([&] { return window_.Model().RowCount() == 3; }));
  EXPECT_FALSE(sim_.RequestsTo("/auction/goods/goods_on_sale.htm").empty());
  EXPECT_TRUE(sim_.RequestsTo("/shop").empty());
  EXPECT_EQ(GbkToUtf8(settings_.ReadSetting(kSettingsSection, "tburl")),
            "https://shop.example/店铺");
  EXPECT_EQ(settings_.ReadSetting(kSettingsSection, "dx"), "0");
}

// The password is sealed by the session's vault on a key file of the test's own; the data home is
// the test's own too, so 清除 forgets no web session the user remembered.
TEST_F(WindowCommandsTest, LoginButtonRemembersTheAccountAndClearForgetsIt) {
  test::TempDir data;
  const test::ScopedEnv data_home("XDG_DATA_HOME", data.path().c_str());
  const test::ScopedEnv no_bus("DBUS_SESSION_BUS_ADDRESS", nullptr);
  const QString name = FromGbk(test::SampleAccountName());
  controls().user->setText(name);
  controls().password->setText(FromGbk(test::SampleAccountPassword()));

  controls().login->click();
  ASSERT_TRUE(PumpUntil([&] { return StatusText().endsWith(name + u" 登陆成功..."_s); }));
  ASSERT_TRUE(PumpUntil(
      [this] { return context_.workers.WaitUntilIdleFor(std::chrono::milliseconds(0)); }));
  EXPECT_EQ(settings_.ReadSetting(kSettingsSection, "name"), test::SampleAccountName());
  EXPECT_EQ(sim_.RequestsTo("/member/login.jhtml").size(), 1u);

  QTest::mouseClick(controls().clear_account, Qt::LeftButton);
  EXPECT_TRUE(StatusText().endsWith(u"已清除帐号记录..."_s));
  EXPECT_EQ(controls().user->text(), u""_s);
  EXPECT_EQ(controls().password->text(), u""_s);
  EXPECT_EQ(settings_.ReadSetting(kSettingsSection, "name"), "");
  EXPECT_EQ(settings_.ReadSetting(kSettingsSection, "pass"), "");
}

TEST_F(WindowCommandsTest, LoginButtonRefusesANameOrPasswordThatGbkCannotHold) {
  const struct {
    QString name;
    QString password;
  } cases[] = {
      {u"小店主\U0001F600"_s, FromGbk(test::SampleAccountPassword())},
      {FromGbk(test::SampleAccountName()), u"s3cret\u20A9"_s},
  };
  for (const auto& c : cases) {
    controls().user->setText(c.name);
    controls().password->setText(c.password);
    controls().login->click();
    EXPECT_TRUE(StatusText().endsWith(u"登陆失败：帐号或密码含有GBK无法表示的字符，未发送..."_s))
        << StatusText().toStdString();
    EXPECT_TRUE(context_.workers.WaitUntilIdleFor(std::chrono::milliseconds(0)));
  }
  EXPECT_EQ(sim_.RequestsTo("/member/login.jhtml").size(), 0u);
}

TEST_F(WindowCommandsTest, QueryRunButtonShowsItsProgressOverTheCreditPanelWhileItRuns) {
  ReplyGate gate;
  Serve(Shop(3, {2}), [&gate](const sim::RecordedRequest&) { gate.Pass(); });
  Stock(3);
  const QString before = StatusText();
  QProgressBar* progress = controls().run_progress;
  QLabel* credit = controls().status_panels[2];

  controls().query_run->click();
  ASSERT_TRUE(PumpUntil([&] { return gate.Waiting() == 3; }));
  EXPECT_FALSE(controls().query_run->isEnabled());
  EXPECT_TRUE(progress->isVisible());
  EXPECT_FALSE(credit->isVisible());
  EXPECT_EQ(progress->text(), u"0/3"_s);
  EXPECT_EQ(StatusText(), before);

  gate.Let(1);
  EXPECT_TRUE(PumpUntil([&] { return progress->text() == u"1/3"_s; }));
  EXPECT_TRUE(progress->isVisible());
  EXPECT_EQ(StatusText(), before);

  gate.Open();
  ASSERT_TRUE(PumpUntil([&] { return StatusText() != before; }));
  EXPECT_TRUE(controls().query_run->isEnabled());
  EXPECT_FALSE(progress->isVisible());
  EXPECT_TRUE(credit->isVisible());
  EXPECT_EQ(credit->text(), QString::fromUtf8(kMakerCredit));
  EXPECT_THAT(StatusText().toStdString(),
              HasSubstr("] 全部完成！正常：2，降权：1，降权率：33%，用时："));
  EXPECT_EQ(Status(0), "状态正常");
  EXPECT_EQ(Status(1), "已降权或屏蔽");
  EXPECT_EQ(Status(2), "状态正常");
}

TEST_F(WindowCommandsTest, DemotedLabelTicksExactlyTheDemotedRows) {
  Stock(4);
  const VerdictKind verdicts[] = {VerdictKind::kNormal, VerdictKind::kDemoted,
                                  VerdictKind::kUnchecked, VerdictKind::kDemoted};
  for (int row = 0; row < 4; ++row) {
    Judge(row, verdicts[row]);
    window_.Model().SetTicked(row, true);
  }
  QTest::mouseClick(controls().tick_demoted, Qt::LeftButton);
  window_.Model().ShowPendingRows();
  std::vector<bool> ticks;
  for (int row = 0; row < 4; ++row) {
    ticks.push_back(window_.Model().IsTicked(row));
  }
  EXPECT_EQ(ticks, (std::vector<bool>{false, true, false, true}));
}

TEST_F(WindowCommandsTest, DeleteButtonAsksAndCancelLeavesEverythingAsItWas) {
  LogIn();
  Stock(3);
  Tick({0, 2});
  const QString before = StatusText();
  test::ModalAnswerer<QMessageBox> answerer(
      [](QMessageBox& box) { box.button(QMessageBox::Cancel)->click(); });

  controls().remove->click();
  EXPECT_TRUE(answerer.answered());
  EXPECT_THAT(sim_.Requests(), IsEmpty());
  EXPECT_EQ(StatusText(), before);
  EXPECT_TRUE(controls().remove->isEnabled());
  EXPECT_FALSE(Item(1).deleted);
}

TEST_F(WindowCommandsTest, DeleteButtonWithOkDeletesTheTickedItems) {
  LogIn();
  Stock(3);
  Tick({0, 2});
  test::ModalAnswerer<QMessageBox> answerer(
      [](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); });

  // The click asks and starts the action: a worker posts, and enables the button again when it
  // is done.
  controls().remove->click();
  EXPECT_TRUE(answerer.answered());
  EXPECT_FALSE(controls().remove->isEnabled());
  ASSERT_TRUE(PumpUntil([&] { return controls().remove->isEnabled(); }));
  ASSERT_EQ(Posts().size(), 1u);
  EXPECT_EQ(sim::FormValues(Posts()[0].body, "selectedIds"),
            (std::vector<std::string>{test::SampleListed(1).id, test::SampleListed(3).id}));
  EXPECT_TRUE(Item(1).deleted);
  EXPECT_FALSE(Item(2).deleted);
  EXPECT_TRUE(Item(3).deleted);
  EXPECT_TRUE(StatusText().endsWith(u"操作完毕..."_s));
  EXPECT_TRUE(controls().remove->isEnabled());
}

TEST_F(WindowCommandsTest, DelistButtonTakesTheTickedItemsOffTheShelf) {
  LogIn();
  Stock(3);
  Tick({1});
  controls().delist->click();
  EXPECT_TRUE(StatusText().endsWith(u"正在操作下架宝贝..."_s));
  EXPECT_FALSE(controls().delist->isEnabled());
  ASSERT_TRUE(PumpUntil([&] { return controls().delist->isEnabled(); }));
  ASSERT_EQ(Posts().size(), 1u);
  EXPECT_EQ(sim::FormValues(Posts()[0].body, "selectedIds"),
            std::vector<std::string>{test::SampleListed(2).id});
  EXPECT_TRUE(Item(1).on_sale);
  EXPECT_FALSE(Item(2).on_sale);
  EXPECT_TRUE(StatusText().endsWith(u"操作完毕..."_s));
  EXPECT_TRUE(controls().delist->isEnabled());
}

TEST_F(WindowCommandsTest, PopupEntriesActOnTheSelectedRow) {
  LogIn();
  Stock(3);
  test::BrowserStandIn browser;
  const std::string web_address = SearchUrl(
      context_.http.Hosts().search, test::SampleListed(2).title, test::SampleListed(2).price, 0);
  struct Entry {
    QAction* MainWindow::Controls::*action;
    const char* what;
    std::function<bool()> done;
  };
  const Entry entries[] = {
      {&MainWindow::Controls::query_row, "单个查询", [&] { return Status(1) == "状态正常"; }},
      {&MainWindow::Controls::delist_row, "下架宝贝", [&] { return !Item(2).on_sale; }},
      {&MainWindow::Controls::delete_row, "删除宝贝", [&] { return Item(2).deleted; }},
      {&MainWindow::Controls::web_query, "网页查询",
       [&] {
         return browser.opened.size() == 1 &&
                browser.opened[0].toEncoded().toStdString() == web_address;
       }},
  };
  controls().list->selectRow(1);
  for (const Entry& entry : entries) {
    SCOPED_TRACE(entry.what);
    EXPECT_EQ((controls().*entry.action)->text().toStdString(), entry.what);
    std::optional<test::ModalAnswerer<QMessageBox>> agree;
    if (entry.action == &MainWindow::Controls::delete_row) {
      agree.emplace([](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); });
    }
    (controls().*entry.action)->trigger();
    EXPECT_TRUE(PumpUntil(entry.done));
  }
  for (int row : {0, 2}) {
    EXPECT_EQ(Status(row), "");
  }
  EXPECT_TRUE(Item(1).on_sale && !Item(1).deleted);
}

// The popup's 下架宝贝 and 删除宝贝 close with the bulk commands' message: done, done with the
// posts that failed counted, or no token (and then nothing posted).
TEST_F(WindowCommandsTest, PopupActionsSayHowTheyEnded) {
  struct Entry {
    QAction* MainWindow::Controls::*action;
    const char* what;
    std::function<bool(const sim::SimItem&)> acted;
  };
  const Entry entries[] = {
      {&MainWindow::Controls::delist_row, "下架宝贝",
       [](const sim::SimItem& item) { return !item.on_sale; }},
      {&MainWindow::Controls::delete_row, "删除宝贝",
       [](const sim::SimItem& item) { return item.deleted; }},
  };
  Serve(Shop(5));
  Stock(5);
  // Chooses the entry over `row` and gives the message it ends with.
  const auto choose = [&](const Entry& entry, int row) {
    controls().status_panels[1]->clear();
    controls().list->selectRow(row);
    std::optional<test::ModalAnswerer<QMessageBox>> agree;
    if (entry.action == &MainWindow::Controls::delete_row) {
      agree.emplace([](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); });
    }
    (controls().*entry.action)->trigger();
    EXPECT_TRUE(PumpUntil([&] { return !StatusText().isEmpty(); }));
    return StatusText().toStdString();
  };

  for (const Entry& entry : entries) {
    SCOPED_TRACE(entry.what);
    EXPECT_THAT(choose(entry, 0), EndsWith("] 操作失败：未获取到令牌，请先登陆..."));
  }
  EXPECT_THAT(Posts(), IsEmpty());
  EXPECT_FALSE(entries[0].acted(Item(1)) || entries[1].acted(Item(1)));

  LogIn();
  // Each entry on rows of its own: the first fetches the token, the second post fails.
  int row = 1;
  for (const Entry& entry : entries) {
    SCOPED_TRACE(entry.what);
    EXPECT_THAT(choose(entry, row), EndsWith("] 操作完毕..."));
    EXPECT_TRUE(entry.acted(Item(row + 1)));
    sim_.InjectFault(std::string(kOnSalePath),
                     {.kind = sim::FaultKind::kErrorStatus, .status = 500, .times = 1});
    EXPECT_THAT(choose(entry, row + 1), EndsWith("] 操作完毕...（1个请求失败）"));
    EXPECT_FALSE(entry.acted(Item(row + 2)));
    row += 2;
  }
  EXPECT_EQ(Posts().size(), 4u);
}

// Pressed from the keyboard, 开始查询 disables itself; the focus goes to the list, not on to the
// buttons beside it, so the next Space ticks a row rather than delisting the ticked ones.
TEST_F(WindowCommandsTest, TheFocusOfAStartedQueryRunGoesToTheList) {
  LogIn();
  Stock(3);
  Tick({0, 1});
  window_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  QTableView* list = controls().list;
  list->setCurrentIndex(window_.Model().index(2, kColumnTitle));
  controls().query_run->setFocus(Qt::TabFocusReason);

  QTest::keyClick(controls().query_run, Qt::Key_Space);
  EXPECT_FALSE(controls().query_run->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), list);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  ASSERT_TRUE(PumpUntil([&] { return controls().query_run->isEnabled(); }));
  EXPECT_EQ(QApplication::focusWidget(), list);
  EXPECT_THAT(Posts(), IsEmpty());
  EXPECT_TRUE(Item(1).on_sale && Item(2).on_sale);
  EXPECT_TRUE(window_.Model().IsTicked(2));
}

// Whether the window has closed, told to a server thread that waits for it.
class ClosedFlag {
 public:
  void Set() {
    {
      std::lock_guard guard(lock_);
      closed_ = true;
    }
    changed_.notify_all();
  }
  // Waits until the window has closed (never longer than the patience); whether it has.
  bool Await() {
    std::unique_lock guard(lock_);
    return changed_.wait_for(guard, std::chrono::milliseconds(kPatienceMs),
                             [&] { return closed_; });
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  bool closed_ = false;
};

// The program ends on Closed, whatever a handler further down waits for; here the test goes on,
// to see the interrupted check come to its end unharmed.
TEST_F(WindowCommandsTest, ClosingTheWindowDuringASingleQueryIsSeenWhileItWaits) {
  ClosedFlag closed;
  std::atomic<bool> closed_before_reply{false};
  QObject::connect(&window_, &MainWindow::Closed, [&closed] { closed.Set(); });
  Serve(Shop(1), [&](const sim::RecordedRequest&) {
    QMetaObject::invokeMethod(&window_, &QWidget::close, Qt::QueuedConnection);
    closed_before_reply = closed.Await();
  });
  Stock(1);
  controls().list->selectRow(0);
  controls().query_row->trigger();
  ASSERT_TRUE(PumpUntil([&] { return Status(0) == "状态正常"; }));
  EXPECT_TRUE(closed_before_reply);
  EXPECT_FALSE(window_.isVisible());
}

TEST(ConnectCommands, TheMakerLinkOpensTheMakersAddress) {
  test::TestSession session{MarketHosts{}};
  test::FakeWindow& fake = session.fake_window;
  MainWindow window;
  ConnectCommands(window, session.context, fake);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  QLabel* link = window.controls().maker_link;
  const QPoint on_text(4, link->height() / 2);
  QTest::mouseClick(link, Qt::LeftButton, {}, on_text);
  EXPECT_EQ(fake.OpenedAddresses(), std::vector<std::string>{kMakerAddress});
}

}  // namespace
}  // namespace quorvane
