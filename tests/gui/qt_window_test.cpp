#include "gui/qt_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QUrl>
#include <memory>

#include "app/status_line.h"
#include "browser_stand_in.h"
#include "gui/item_table_model.h"
#include "modal_answerer.h"
#include "text/gbk_codec.h"
#include "worker_run.h"

namespace quorvane {
namespace {

using namespace Qt::StringLiterals;
using test::BrowserStandIn;
using test::RunOnWorkers;

// What the delete question showed.
struct SeenQuestion {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  bool has_owner = true;
  QMessageBox::StandardButtons buttons;
};

class QtWindowTest : public testing::Test {
 protected:
  ItemTableModel& model() { return window_.Model(); }

  MainWindow window_;
  QtWindow qt_window_{window_};
};

TEST_F(QtWindowTest, TableCallsOfManyWorkersKeepEachWorkersOrder) {
  constexpr int kWorkers = 8;
  constexpr int kRowsEach = 40;
  RunOnWorkers(kWorkers, [&](int worker) {
    ItemTable& table = qt_window_.Table();
    for (int item = 0; item < kRowsEach; ++item) {
      const std::string tag =
          Utf8ToGbk("线程") + std::to_string(worker) + "-" + std::to_string(item);
      const int row = table.AppendRow(tag);
      // The index is this worker's row at once, whatever the others append meanwhile.
      table.SetCell(row, kColumnTitle, tag);
      table.SetCell(row, kColumnStatus, Utf8ToGbk("正在查询..."));
      table.SetCell(row, kColumnStatus, Utf8ToGbk("状态正常"));
      table.SetTicked(row, item % 2 == 1);
    }
  });

  ASSERT_EQ(model().RowCount(), kWorkers * kRowsEach);
  std::vector<int> next_item(kWorkers, 0);
  for (int row = 0; row < model().RowCount(); ++row) {
    const std::string tag = model().GetCell(row, kColumnNumber);
    ASSERT_EQ(model().GetCell(row, kColumnTitle), tag) << row;
    EXPECT_EQ(model().GetCell(row, kColumnStatus), Utf8ToGbk("状态正常")) << row;
    const std::string label = GbkToUtf8(tag);
    const int worker = std::stoi(label.substr(label.find("程") + 3));
    const int item = std::stoi(label.substr(label.find('-') + 1));
    // Each worker's rows stand in the order it appended them.
    EXPECT_EQ(item, next_item[worker]++) << label;
    EXPECT_EQ(model().IsTicked(row), item % 2 == 1) << label;
  }
}

TEST_F(QtWindowTest, TableCallsOnTheUiThreadRunAtOnce) {
  ItemTable& table = qt_window_.Table();
  const int row = table.AppendRow("1");
  table.SetCell(row, kColumnPrice, "9.90");
  table.SetTicked(row, true);
  EXPECT_EQ(table.RowCount(), 1);
  EXPECT_EQ(table.GetCell(row, kColumnPrice), "9.90");
  EXPECT_TRUE(table.IsTicked(row));
  EXPECT_EQ(table.SelectedRow(), -1);
  model().ShowPendingRows();
  window_.controls().list->selectRow(row);
  EXPECT_EQ(table.SelectedRow(), row);
  table.ClearRows();
  EXPECT_EQ(table.RowCount(), 0);
  EXPECT_EQ(table.SelectedRow(), -1);
}

TEST_F(QtWindowTest, StatusLineFromAWorkerShowsTheTimeAndTheMessage) {
  RunOnWorkers(1, [&](int) { StatusLine(qt_window_, Utf8ToGbk("共找到：3个宝贝！")); });
  EXPECT_THAT(window_.controls().status_panels[1]->text().toStdString(),
              testing::MatchesRegex(R"(\[[0-2][0-9]:[0-5][0-9]:[0-5][0-9]\] 共找到：3个宝贝！)"));
}

TEST_F(QtWindowTest, ButtonsFromAWorker) {
  RunOnWorkers(1, [&](int) {
    qt_window_.SetEnabled(Button::kListing, false);
    qt_window_.SetEnabled(Button::kDelete, false);
  });
  const MainWindow::Controls& c = window_.controls();
  EXPECT_FALSE(c.listing->isEnabled());
  EXPECT_FALSE(c.remove->isEnabled());
  EXPECT_TRUE(c.delist->isEnabled());
}

TEST_F(QtWindowTest, ConfirmDeleteAsksWithoutOwnerAndTakesOnlyOkForYes) {
  struct Answer {
    const char* what;
    std::function<void(QMessageBox&)> answer;
    bool confirmed;
  };
  const Answer answers[] = {
      {"OK", [](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); }, true},
      {"Cancel", [](QMessageBox& box) { box.button(QMessageBox::Cancel)->click(); }, false},
      {"closed", [](QMessageBox& box) { box.close(); }, false},
  };
  for (const Answer& answer : answers) {
    SCOPED_TRACE(answer.what);
    SeenQuestion seen;
    test::ModalAnswerer<QMessageBox> answerer([&](QMessageBox& box) {
      seen = {box.windowTitle(), box.text(), box.icon(), box.parentWidget() != nullptr,
              box.standardButtons()};
      answer.answer(box);
    });
    EXPECT_EQ(qt_window_.ConfirmDelete(), answer.confirmed);
    EXPECT_EQ(seen.title, u"注意："_s);
    EXPECT_EQ(seen.text, u"真的要删除掉吗？"_s);
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_FALSE(seen.has_owner);
    EXPECT_EQ(seen.buttons, QMessageBox::Ok | QMessageBox::Cancel);
  }
}

TEST_F(QtWindowTest, ConfirmDeleteFromAWorkerWaitsForTheAnswer) {
  test::ModalAnswerer<QMessageBox> answerer(
      [](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); });
  bool confirmed = false;
  RunOnWorkers(1, [&](int) { confirmed = qt_window_.ConfirmDelete(); });
  EXPECT_TRUE(confirmed);
}

TEST_F(QtWindowTest, OpensAddressesInTheBrowserByteForByte) {
  BrowserStandIn browser;
  qt_window_.OpenInBrowser("https://s.example/search?q=%C4%E3%BA%C3&s=40");
  // A raw GBK byte pair ("你") is escaped as the bytes it is.
  RunOnWorkers(1, [&](int) { qt_window_.OpenInBrowser("http://s.example/search?q=\xC4\xE3 x"); });
  ASSERT_EQ(browser.opened.size(), 2);
  EXPECT_EQ(browser.opened[0].toEncoded(), "https://s.example/search?q=%C4%E3%BA%C3&s=40");
  EXPECT_EQ(browser.opened[1].toEncoded(), "http://s.example/search?q=%C4%E3%20x");
}

TEST_F(QtWindowTest, CopiesToTheClipboardAsText) {
  RunOnWorkers(1, [&](int) { qt_window_.SetClipboard(Utf8ToGbk("登陆失败")); });
  EXPECT_EQ(QGuiApplication::clipboard()->text(), u"登陆失败"_s);
}

TEST(QtWindowAfterTheWindow, ReadsEmptyAndWritesNothing) {
  auto window = std::make_unique<MainWindow>();
  QtWindow qt_window(*window);
  window.reset();
  RunOnWorkers(1, [&](int) {
    qt_window.SetStatusText("x");
    qt_window.SetEnabled(Button::kListing, false);
    ItemTable& table = qt_window.Table();
    EXPECT_EQ(table.AppendRow("1"), -1);
    table.SetCell(0, 0, "x");
    EXPECT_EQ(table.RowCount(), 0);
    EXPECT_EQ(table.GetCell(0, 0), "");
    EXPECT_EQ(table.SelectedRow(), -1);
  });
}

}  // namespace
}  // namespace quorvane
