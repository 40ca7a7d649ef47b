// The Windows build's 历史 rates: Qt Charts is not built there, so the rate of each run stands in
// a table instead of the chart.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QRegularExpression>
#include <QTableWidget>
#include <memory>

#include "gui/rate_chart_view.h"
#include "history_fixture.h"

namespace quorvane {
namespace {

using namespace Qt::StringLiterals;

RunTally Tally(std::chrono::sys_seconds started, std::int64_t normal, std::int64_t demoted,
               std::int64_t failed, bool complete = true) {
  return {.run = 0,
          .started_at = started,
          .normal = normal,
          .demoted = demoted,
          .failed = failed,
          .complete = complete};
}

std::vector<QStringList> Rows(const QWidget& view) {
  const auto* table = view.findChild<QTableWidget*>();
  std::vector<QStringList> rows;
  for (int row = 0; table != nullptr && row < table->rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < table->columnCount(); ++column) {
      cells << table->item(row, column)->text();
    }
    rows.push_back(cells);
  }
  return rows;
}

TEST(RateTableTest, EachRatedRunIsARowNewestFirstWithTheRateOverItsStandings) {
  const std::unique_ptr<QWidget> view(
      NewRateChartView({Tally(test::Day(0), 2, 1, 0), Tally(test::Day(1), 0, 2, 1),
                        Tally(test::Day(2), 0, 0, 3), Tally(test::Day(3), 1, 2, 0)},
                       nullptr));
  EXPECT_EQ(view->objectName(), u"降权率"_s);
  EXPECT_EQ(qobject_cast<QGroupBox*>(view.get())->title(), u"店铺的降权率"_s);
  const auto* table = view->findChild<QTableWidget*>();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->horizontalHeaderItem(1)->text(), u"降权率（%）"_s);
  // Day 2 checked nothing to a standing: no rate, no row. The failed check of day 1 stays out.
  const std::vector<QStringList> rows = Rows(*view);
  ASSERT_EQ(rows.size(), 3u);
  const QRegularExpression date(u"^\\d{4}-\\d{2}-\\d{2}$"_s);
  for (const QStringList& row : rows) {
    EXPECT_TRUE(date.match(row[0]).hasMatch()) << row[0].toStdString();
    EXPECT_EQ(row[2], u"完整的查询"_s);
  }
  EXPECT_GT(rows[0][0], rows[1][0]);
  EXPECT_GT(rows[1][0], rows[2][0]);
  EXPECT_EQ(rows[0][1], u"66.7"_s);
  EXPECT_EQ(rows[1][1], u"100.0"_s);
  EXPECT_EQ(rows[2][1], u"33.3"_s);
}

TEST(RateTableTest, RunsOfOneDayAreToldApartAndARunEndedEarlySaysSo) {
  const auto morning = test::Day(0);
  const std::unique_ptr<QWidget> view(NewRateChartView(
      {Tally(morning, 2, 1, 0), Tally(morning + std::chrono::minutes(40), 0, 1, 0, false)},
      nullptr));
  const std::vector<QStringList> rows = Rows(*view);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_NE(rows[0][0], rows[1][0]);
  EXPECT_TRUE(rows[0][0].contains(u':') && rows[1][0].contains(u':'));
  EXPECT_EQ(rows[0], (QStringList{rows[0][0], u"100.0"_s, u"未完成的查询"_s}));
  EXPECT_EQ(rows[1], (QStringList{rows[1][0], u"33.3"_s, u"完整的查询"_s}));
}

TEST(RateTableTest, AShopWithoutRatedRunsShowsAnEmptyTable) {
  const std::unique_ptr<QWidget> view(NewRateChartView({}, nullptr));
  EXPECT_TRUE(Rows(*view).empty());
}

}  // namespace
}  // namespace quorvane
