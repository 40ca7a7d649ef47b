// Every control of the real window against the simulated marketplace: each reaches its command,
// and the window stays usable while a command waits for replies on the UI thread.
#include "gui/connect_commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "account/login.h"
#include "app/item_table_csv.h"
#include "app/worker_threads.h"
#include "browser_stand_in.h"
#include "check/row_status.h"
#include "check/search_url.h"
#include "fake_window.h"
#include "gui/gbk_qstring.h"
#include "gui/item_table_model.h"
#include "gui/link_label.h"
#include "gui/main_window.h"
#include "gui/maker.h"
#include "gui/qt_window.h"
#include "login_page.h"
#include "modal_answerer.h"
#include "net/gbk_codec.h"
#include "net/http_request.h"
#include "sample_market.h"
#include "scoped_env.h"
#include "search_pages.h"
#include "seller_centre.h"
#include "shared_market_sim.h"
#include "shop_pages.h"
#include "temp_dir.h"

namespace quorvane {
namespace {

using namespace Qt::StringLiterals;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr std::string_view kOnSalePath = "/auction/goods/goods_on_sale.htm";
// How long a condition may take to come true before the test gives up on it: far beyond what
// any of them needs, only so that a fault ends the test rather than hangs it.
constexpr int kPatienceMs = 60000;

// Lets the UI thread handle events, commands and workers' calls among them, until `holds`.
bool PumpUntil(const std::function<bool()>& holds) {
  return QTest::qWaitFor(holds, kPatienceMs);
}

// Holds the search's replies back, on the server's threads, until the test lets them go.
class ReplyGate {
 public:
  void Let(int replies) {
    {
      std::lock_guard guard(lock_);
      let_ += replies;
    }
    changed_.notify_all();
  }
  void Open() { Let(1 << 20); }
  // On a server thread: waits for a reply to be let go (never longer than the patience).
  void Pass() {
    std::unique_lock guard(lock_);
    ++waiting_;
    changed_.wait_for(guard, std::chrono::milliseconds(kPatienceMs), [&] { return let_ > 0; });
    --waiting_;
    if (let_ > 0) {
      --let_;
    }
  }
  int Waiting() {
    std::lock_guard guard(lock_);
    return waiting_;
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  int let_ = 0;
  int waiting_ = 0;
};

// The sample shop, its titles as the list shows them so that the search finds the items it
// does not hide; the items numbered in `demoted` it hides.
sim::Marketplace Shop(int count, const std::set<int>& demoted = {}) {
  sim::Marketplace market = test::SampleMarketplace(count);
  for (int n = 1; n <= count; ++n) {
    sim::SimItem& item = market.items[static_cast<std::size_t>(n - 1)];
    item.title = test::SampleListed(n).title;
    item.search_page = demoted.contains(n) ? -1 : 0;
  }
  return market;
}

class ConnectCommandsTest : public testing::Test {
 protected:
  void SetUp() override {
    sim_.ClearFaults();
    sim_.ClearRequests();
    ClearHttpCookies();
    HttpOptions options;
    options.connect_timeout = std::chrono::milliseconds(2000);
    options.idle_timeout = std::chrono::milliseconds(5000);
    SetHttpOptions(options);
    // As the program does: requests on the UI thread let its events run while they wait.
    InstallUiEventPump([] { QCoreApplication::processEvents(); });
    Serve(Shop(3));
    ConnectCommands(window_, context_);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }
  void TearDown() override {
    // Workers wait for this thread, so it serves them until the last one has ended.
    EXPECT_TRUE(PumpUntil([] { return RunningWorkers() == 0; }));
  }

  void Serve(sim::Marketplace market, sim::SearchObserver observe = {}) {
    state_ = std::make_shared<sim::MarketState>(std::move(market));
    sim::ServeShopPages(sim_, state_, "/shop");
    sim::ServeSearch(sim_, state_, std::move(observe));
    sim::ServeLoginPage(sim_, state_);
    sim::ServeSellerCentre(sim_, state_);
  }
  // The sample items 1 to `count` as a listing leaves them in the list.
  void Stock(int count) {
    ItemTable& table = qt_window_.Table();
    for (int n = 1; n <= count; ++n) {
      const test::SampleRow listed = test::SampleListed(n);
      const int row = table.AppendRow(std::to_string(n));
      table.SetCell(row, kColumnTitle, listed.title);
      table.SetCell(row, kColumnPrice, listed.price);
      table.SetCell(row, kColumnLink, listed.link);
    }
    window_.Model().ShowPendingRows();
  }
  void LogIn() {
    ASSERT_TRUE(LoginRequest(qt_window_, test::SampleAccountName(), test::SampleAccountPassword()));
    sim_.ClearRequests();
  }
  void Tick(std::initializer_list<int> rows) {
    for (const int row : rows) {
      window_.Model().SetTicked(row, true);
    }
  }

  const MainWindow::Controls& controls() const { return window_.controls(); }
  QString StatusText() const { return controls().status_panels[1]->text(); }
  std::string Status(int row) { return GbkToUtf8(window_.Model().GetCell(row, kColumnStatus)); }
  // Sample item n as the marketplace holds it now.
  sim::SimItem Item(int n) {
    return state_->With(
        [n](sim::Marketplace& market) { return market.items[static_cast<std::size_t>(n - 1)]; });
  }
  std::vector<sim::RecordedRequest> Posts() {
    std::vector<sim::RecordedRequest> posts;
    for (sim::RecordedRequest& request : sim_.RequestsTo(kOnSalePath)) {
      if (request.method == "POST") {
        posts.push_back(std::move(request));
      }
    }
    return posts;
  }

  sim::MarketSim& sim_ = test::SharedMarketSim();
  std::shared_ptr<sim::MarketState> state_;
  test::TempDir dir_;
  SettingsFile settings_{dir_.path() / "ok.ini"};
  MainWindow window_;
  QtWindow qt_window_{window_};
  AppContext context_{qt_window_, settings_};
};

TEST_F(ConnectCommandsTest, ListingButtonAndEnterFillTheListFromTheShop) {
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
    window_.Model().ClearRows();
    controls().shop_address->setText(QString::fromStdString(address));
    controls().shop_source->setChecked(true);
    start.start(controls());
    ASSERT_TRUE(PumpUntil([&] { return StatusText().endsWith(u"共找到：3个宝贝！"_s); }));
    EXPECT_TRUE(PumpUntil([&] { return controls().listing->isEnabled(); }));
    ASSERT_EQ(window_.Model().RowCount(), 3);
    for (int n = 1; n <= 3; ++n) {
      EXPECT_EQ(window_.Model().GetCell(n - 1, kColumnTitle), test::SampleListed(n).title);
      EXPECT_EQ(window_.Model().GetCell(n - 1, kColumnLink), test::SampleListed(n).link);
    }
    EXPECT_EQ(settings_.ReadSetting(kSettingsSection, "tburl"), address);
    EXPECT_EQ(settings_.ReadSetting(kSettingsSection, "dx"), "1");
    EXPECT_TRUE(PumpUntil([] { return RunningWorkers() == 0; }));
  }
}

// The process picks its password key store once; here it is a key file of the test's own, as no
// session bus is named.
TEST_F(ConnectCommandsTest, LoginButtonRemembersTheAccountAndClearForgetsIt) {
  test::TempDir data;
  const test::ScopedEnv data_home("XDG_DATA_HOME", data.path().c_str());
  const test::ScopedEnv no_bus("DBUS_SESSION_BUS_ADDRESS", nullptr);
  const QString name = FromGbk(test::SampleAccountName());
  controls().user->setText(name);
  controls().password->setText(FromGbk(test::SampleAccountPassword()));

  controls().login->click();
  ASSERT_TRUE(PumpUntil([&] { return StatusText().endsWith(name + u" 登陆成功..."_s); }));
  ASSERT_TRUE(PumpUntil([] { return RunningWorkers() == 0; }));
  EXPECT_EQ(settings_.ReadSetting(kSettingsSection, "name"), test::SampleAccountName());
  EXPECT_EQ(sim_.RequestsTo("/member/login.jhtml").size(), 1u);

  QTest::mouseClick(controls().clear_account, Qt::LeftButton);
  EXPECT_TRUE(StatusText().endsWith(u"已清除帐号记录..."_s));
  EXPECT_EQ(controls().user->text(), u""_s);
  EXPECT_EQ(controls().password->text(), u""_s);
  EXPECT_EQ(settings_.ReadSetting(kSettingsSection, "name"), "");
  EXPECT_EQ(settings_.ReadSetting(kSettingsSection, "pass"), "");
}

TEST_F(ConnectCommandsTest, QueryRunButtonShowsItsProgressOverTheCreditPanelWhileItRuns) {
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

TEST_F(ConnectCommandsTest, DemotedLabelTicksExactlyTheDemotedRows) {
  Stock(4);
  const char* statuses[] = {"状态正常", "已降权或屏蔽", "", "已降权或屏蔽"};
  for (int row = 0; row < 4; ++row) {
    window_.Model().SetCell(row, kColumnStatus, Utf8ToGbk(statuses[row]));
    window_.Model().SetTicked(row, true);
  }
  QTest::mouseClick(controls().tick_demoted, Qt::LeftButton);
  std::vector<bool> ticks;
  for (int row = 0; row < 4; ++row) {
    ticks.push_back(window_.Model().IsTicked(row));
  }
  EXPECT_EQ(ticks, (std::vector<bool>{false, true, false, true}));
}

TEST_F(ConnectCommandsTest, DeleteButtonAsksAndCancelLeavesEverythingAsItWas) {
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

TEST_F(ConnectCommandsTest, DeleteButtonWithOkDeletesTheTickedItems) {
  LogIn();
  Stock(3);
  Tick({0, 2});
  test::ModalAnswerer<QMessageBox> answerer(
      [](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); });

  // The whole action runs within the click, the window handling events while it waits.
  controls().remove->click();
  EXPECT_TRUE(answerer.answered());
  ASSERT_EQ(Posts().size(), 1u);
  EXPECT_EQ(sim::FormValues(Posts()[0].body, "selectedIds"),
            (std::vector<std::string>{test::SampleListed(1).id, test::SampleListed(3).id}));
  EXPECT_TRUE(Item(1).deleted);
  EXPECT_FALSE(Item(2).deleted);
  EXPECT_TRUE(Item(3).deleted);
  EXPECT_TRUE(StatusText().endsWith(u"操作完毕..."_s));
  EXPECT_TRUE(controls().remove->isEnabled());
}

TEST_F(ConnectCommandsTest, DelistButtonTakesTheTickedItemsOffTheShelf) {
  LogIn();
  Stock(3);
  Tick({1});
  controls().delist->click();
  ASSERT_EQ(Posts().size(), 1u);
  EXPECT_EQ(sim::FormValues(Posts()[0].body, "selectedIds"),
            std::vector<std::string>{test::SampleListed(2).id});
  EXPECT_TRUE(Item(1).on_sale);
  EXPECT_FALSE(Item(2).on_sale);
  EXPECT_TRUE(StatusText().endsWith(u"操作完毕..."_s));
  EXPECT_TRUE(controls().delist->isEnabled());
}

TEST_F(ConnectCommandsTest, PopupEntriesActOnTheSelectedRow) {
  LogIn();
  Stock(3);
  test::BrowserStandIn browser;
  const std::string web_address =
      SearchUrl(test::SampleListed(2).title, test::SampleListed(2).price, 0);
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
    (controls().*entry.action)->trigger();
    EXPECT_TRUE(PumpUntil(entry.done));
  }
  for (int row : {0, 2}) {
    EXPECT_EQ(Status(row), "");
  }
  EXPECT_TRUE(Item(1).on_sale && !Item(1).deleted);
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the save dialog offered before it was answered.
struct OfferedSave {
  QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
  QStringList files;
};

// Answers the save dialog with `name` in `folder`, as a seller who goes to the folder, types the
// name and presses Save.
test::ModalAnswerer<QFileDialog> SaveAs(const std::filesystem::path& folder,
                                        const std::filesystem::path& name, OfferedSave& offered) {
  return test::ModalAnswerer<QFileDialog>([folder, name, &offered](QFileDialog& dialog) {
    offered = {dialog.acceptMode(), dialog.selectedFiles()};
    dialog.setDirectory(QString::fromStdString(folder.string()));
    dialog.selectFile(QString::fromStdString(name.string()));
    // QFileDialog's own accept, public only through QDialog.
    static_cast<QDialog&>(dialog).accept();
  });
}

TEST_F(ConnectCommandsTest, ExportEntryAndCtrlEWriteTheWholeListAsCsv) {
  Stock(2);
  window_.Model().SetCell(1, kColumnStatus, kStatusDemoted.gbk());
  struct Start {
    const char* what;
    std::function<void()> start;
  };
  const Start starts[] = {
      {"导出列表 on a selected row",
       [&] {
         controls().list->selectRow(0);
         controls().export_list->trigger();
       }},
      {"Ctrl+E without one",
       [&] {
         controls().list->clearSelection();
         // The window again, after the dialog of the first export.
         window_.activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
         controls().list->setFocus();
         QTest::keyClick(controls().list, Qt::Key_E, Qt::ControlModifier);
       }},
  };
  int exported = 0;
  for (const Start& start : starts) {
    SCOPED_TRACE(start.what);
    const std::string name = "列表" + std::to_string(++exported) + ".csv";
    const std::filesystem::path path = dir_.path() / name;
    OfferedSave offered;
    const auto answerer = SaveAs(dir_.path(), name, offered);
    start.start();
    ASSERT_TRUE(PumpUntil([&] { return StatusText().contains(u"已导出："_s); }));
    EXPECT_EQ(offered.mode, QFileDialog::AcceptSave);
    ASSERT_EQ(offered.files.size(), 1);
    EXPECT_TRUE(offered.files[0].endsWith(u"/宝贝列表.csv"_s)) << offered.files[0].toStdString();
    EXPECT_THAT(StatusText().toStdString(), EndsWith("] 已导出：" + path.string() + " (2个宝贝)"));
    const std::string bytes = FileBytes(path);
    EXPECT_EQ(bytes, ItemTableCsv(qt_window_.Table()));
    EXPECT_THAT(bytes, testing::StartsWith("\xEF\xBB\xBF序号,宝贝标题,价格,链接,状态\r\n"));
    EXPECT_THAT(bytes, HasSubstr(",2.50," + test::SampleListed(2).link + ",已降权或屏蔽\r\n"));
    window_.controls().status_panels[1]->clear();
  }
}

TEST_F(ConnectCommandsTest, ExportSaysSoWhenTheFileCannotBeWritten) {
  Stock(1);
  const std::filesystem::path path = dir_.path() / "no such folder" / "list.csv";
  OfferedSave offered;
  const auto answerer = SaveAs(dir_.path(), "no such folder/list.csv", offered);
  controls().export_list->trigger();
  ASSERT_TRUE(PumpUntil([&] { return StatusText().contains(u"导出失败："_s); }));
  EXPECT_THAT(StatusText().toStdString(), EndsWith("] 导出失败：" + path.string()));
  EXPECT_FALSE(std::filesystem::exists(path.parent_path()));
}

TEST_F(ConnectCommandsTest, ExportCancelledWritesNothing) {
  Stock(1);
  const QString before = StatusText();
  const test::ModalAnswerer<QFileDialog> answerer([](QFileDialog& dialog) { dialog.reject(); });
  controls().export_list->trigger();
  ASSERT_TRUE(PumpUntil([&] { return answerer.answered() && !QApplication::activeModalWidget(); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(StatusText(), before);
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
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
TEST_F(ConnectCommandsTest, ClosingTheWindowDuringASingleQueryIsSeenWhileItWaits) {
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
  test::TempDir dir;
  SettingsFile settings(dir.path() / "ok.ini");
  test::FakeWindow fake;
  AppContext context{fake, settings};
  MainWindow window;
  ConnectCommands(window, context);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  QLabel* link = window.controls().maker_link;
  const QPoint on_text(4, link->height() / 2);
  QTest::mouseClick(link, Qt::LeftButton, {}, on_text);
  EXPECT_EQ(fake.OpenedAddresses(), std::vector<std::string>{kMakerAddress});
}

}  // namespace
}  // namespace quorvane
