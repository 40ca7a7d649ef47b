// 历史 from the popup menu: the real window over a history in the test's own XDG_DATA_HOME,
// opened where the window's main opens it.
#include "gui/history_dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCategoryAxis>
#include <QChartView>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTableView>
#include <QTableWidget>
#include <algorithm>
#include <fstream>

#include "gui/connect_history.h"
#include "gui/item_table_model.h"
#include "gui/main_window.h"
#include "gui/rate_chart_view.h"
#include "gui/window_history.h"
#include "history/default_history_path.h"
#include "history_fixture.h"
#include "items/item_list.h"
#include "listed_row.h"
#include "scoped_env.h"
#include "temp_dir.h"
#include "text/gbk_codec.h"
#include "texts/history_problem_text.h"

namespace quorvane {
namespace {

using ::testing::HasSubstr;
using Kind = VerdictKind;
using namespace Qt::StringLiterals;

constexpr const char* kShop = "https://shop.test/";

class HistoryDialogTest : public ::testing::Test {
 protected:
  HistoryDialogTest() : data_(dir_.path() / "data"), xdg_("XDG_DATA_HOME", data_.c_str()) {}

  // Three daily runs of the shop: 100001 normal, demoted, normal; 100002 normal, demoted,
  // demoted; 100003 demoted, failed, demoted.
  void WriteHistory() {
    auto store = HistoryStore::Open(DefaultHistoryPath());
    ASSERT_TRUE(store) << HistoryProblemText(store.error());
    const Kind days[3][3] = {{Kind::kNormal, Kind::kNormal, Kind::kDemoted},
                             {Kind::kDemoted, Kind::kDemoted, Kind::kFailed},
                             {Kind::kNormal, Kind::kDemoted, Kind::kDemoted}};
    for (int day = 0; day < 3; ++day) {
      const auto run = store.value()->StartRun(kShop, test::Day(day));
      ASSERT_TRUE(run);
      for (int item = 0; item < 3; ++item) {
        ASSERT_TRUE(store.value()->Record(
            run.value(), test::Verdict(std::to_string(100001 + item), days[day][item], day)));
      }
    }
  }

  // Opens 历史 on a row for the item, in a window whose history is opened as main opens it.
  HistoryDialog* OpenFor(const std::string& item) {
    history_ = OpenWindowHistory(DefaultHistoryPath());
    ConnectHistory(window_, history_, items_);
    window_.Model().Watch(&items_);
    items_.Append(test::ListedRow("1", Utf8ToGbk("新款连衣裙"), "",
                                  "https://item.taobao.com/item.htm?id=" + item));
    window_.Model().ShowPendingRows();
    window_.controls().list->selectRow(0);
    window_.controls().history->trigger();
    QApplication::processEvents();
    return window_.findChild<HistoryDialog*>();
  }

  test::TempDir dir_;
  std::filesystem::path data_;
  test::ScopedEnv xdg_;
  ItemList items_;
  MainWindow window_;
  WindowHistory history_;
};

std::vector<QPointF> ChartPoints(const HistoryDialog& dialog) {
  const auto* view = dialog.findChild<QChartView*>(u"降权率"_s);
  if (view == nullptr) {
    ADD_FAILURE() << "no chart";
    return {};
  }
  const auto* series = qobject_cast<QLineSeries*>(view->chart()->series().value(0));
  if (series == nullptr) {
    ADD_FAILURE() << "no line";
    return {};
  }
  const QList<QPointF> points = series->points();
  return {points.begin(), points.end()};
}

std::vector<QStringList> TableRows(const HistoryDialog& dialog) {
  const auto* table = dialog.findChild<QTableWidget*>(u"宝贝历史"_s);
  std::vector<QStringList> rows;
  for (int row = 0; table != nullptr && row < table->rowCount(); ++row) {
    QStringList cells;
    for (int column = 1; column < table->columnCount(); ++column) {
      cells << table->item(row, column)->text();
    }
    rows.push_back(cells);
  }
  return rows;
}

TEST_F(HistoryDialogTest, ShowsTheShopsRateOverTimeAndTheItemsVerdictsNewestFirst) {
  WriteHistory();
  HistoryDialog* dialog = OpenFor("100003");
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->windowTitle(), u"历史 - 新款连衣裙"_s);

  const std::vector<QPointF> points = ChartPoints(*dialog);
  ASSERT_EQ(points.size(), 3u);
  const double day = 86400.0 * 1000.0;
  EXPECT_DOUBLE_EQ(points[1].x() - points[0].x(), day);
  EXPECT_NEAR(points[0].y(), 100.0 / 3, 1e-9);
  EXPECT_DOUBLE_EQ(points[1].y(), 100.0);  // the failed check stays out of the rate
  EXPECT_NEAR(points[2].y(), 200.0 / 3, 1e-9);

  EXPECT_EQ(
      TableRows(*dialog),
      (std::vector<QStringList>{{u"已降权或屏蔽"_s, {}, u"开始查询"_s, {}},
                                {u"查询失败"_s, {}, u"开始查询"_s, u"page 3: no whole answer"_s},
                                {u"已降权或屏蔽"_s, {}, u"开始查询"_s, {}}}));
  dialog->close();
  QApplication::processEvents();
}

// Two runs of one day, the second closed after one of its three checks, and a single query: the
// run that ended early is a hollow point with its rate over what it checked, the axis tells the
// two runs apart by their time of day, and the single query stands in the item's history only.
TEST_F(HistoryDialogTest, ARunEndedEarlyIsHollowAndRunsOfOneDayAreToldApart) {
  {
    auto store = HistoryStore::Open(DefaultHistoryPath()).value();
    const auto morning = test::Day(0);
    const std::int64_t whole = store->StartRun(kShop, morning, RunKind::kQueryRun, 3).value();
    for (const Kind kind : {Kind::kNormal, Kind::kNormal, Kind::kDemoted}) {
      ASSERT_TRUE(store->Record(whole, test::Verdict("100001", kind, 0)));
    }
    ASSERT_TRUE(store->FinishRun(whole, 3, morning + std::chrono::minutes(1)));
    const std::int64_t single =
        store->StartRun(kShop, morning + std::chrono::minutes(20), RunKind::kSingleQuery, 1)
            .value();
    ASSERT_TRUE(store->Record(single, test::Verdict("100001", Kind::kNormal, 0)));
    ASSERT_TRUE(store->FinishRun(single, 1, morning + std::chrono::minutes(20)));
    const auto evening = morning + std::chrono::minutes(40);
    const std::int64_t closed = store->StartRun(kShop, evening, RunKind::kQueryRun, 3).value();
    ASSERT_TRUE(store->Record(closed, test::Verdict("100001", Kind::kDemoted, 0)));
    ASSERT_TRUE(store->FinishRun(closed, 2, evening + std::chrono::minutes(1)));
  }
  HistoryDialog* dialog = OpenFor("100001");
  ASSERT_NE(dialog, nullptr);
  const auto* view = dialog->findChild<QChartView*>(u"降权率"_s);
  ASSERT_NE(view, nullptr);
  const QList<QAbstractSeries*> series = view->chart()->series();
  ASSERT_EQ(series.size(), 3);
  const QList<QPointF> complete = qobject_cast<QXYSeries*>(series[1])->points();
  const QList<QPointF> unfinished = qobject_cast<QXYSeries*>(series[2])->points();
  ASSERT_EQ(complete.size(), 1);
  ASSERT_EQ(unfinished.size(), 1);
  EXPECT_NEAR(complete[0].y(), 100.0 / 3, 1e-9);
  EXPECT_DOUBLE_EQ(unfinished[0].y(), 100.0);
  EXPECT_EQ(qobject_cast<QScatterSeries*>(series[2])->brush().color(), QColor(Qt::white));
  auto* axis = qobject_cast<QCategoryAxis*>(view->chart()->axes(Qt::Horizontal).value(0));
  ASSERT_NE(axis, nullptr);
  const QStringList labels = axis->categoriesLabels();
  ASSERT_EQ(labels.size(), 2);
  EXPECT_NE(labels[0], labels[1]);
  EXPECT_TRUE(labels[0].contains(u':') && labels[1].contains(u':'))
      << labels.join(u' ').toStdString();
  const std::vector<QStringList> rows = TableRows(*dialog);
  EXPECT_EQ(
      std::ranges::count_if(rows, [](const QStringList& row) { return row[2] == u"单个查询"_s; }),
      1);
  dialog->close();
  QApplication::processEvents();
}

TEST_F(HistoryDialogTest, AnItemNotCheckedYetShowsTheRateOfTheShopInTheAddressBox) {
  WriteHistory();
  window_.controls().shop_address->setText(QString::fromLatin1(kShop));
  HistoryDialog* dialog = OpenFor("5200000001");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(ChartPoints(*dialog).size(), 3u);
  EXPECT_TRUE(TableRows(*dialog).empty());
}

TEST_F(HistoryDialogTest, AHistoryThatCannotBeOpenedIsNamedAndTheWindowGoesOn) {
  const std::filesystem::path file = DefaultHistoryPath();
  std::ofstream(file, std::ios::binary) << std::string(4096, 'x');
  HistoryDialog* dialog = OpenFor("100001");
  ASSERT_NE(dialog, nullptr);
  const auto* problem = dialog->findChild<QLabel*>(u"历史问题"_s);
  ASSERT_NE(problem, nullptr);
  EXPECT_THAT(
      problem->text().toStdString(),
      HasSubstr("历史记录 " + file.string() + " 不是数据库或已损坏，已原样保留（SQLite 错误 26："));
  EXPECT_EQ(dialog->findChild<QWidget*>(u"降权率"_s), nullptr);

  window_.controls().tick_all->click();
  EXPECT_TRUE(window_.Model().IsTicked(0));
}

}  // namespace
}  // namespace quorvane
