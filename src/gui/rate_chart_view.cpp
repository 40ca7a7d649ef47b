#include "gui/rate_chart_view.h"

#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>

namespace quorvane {
namespace {

constexpr double kDayMilliseconds = 86400.0 * 1000.0;

}  // namespace

RateChartView::RateChartView(const std::vector<RunTally>& tallies, QWidget* parent)
    : QChartView(parent) {
  setObjectName(QStringLiteral("降权率"));
  auto* series = new QLineSeries;
  series->setName(QStringLiteral("降权率（%）"));
  series->setPointsVisible(true);
  for (const RunTally& tally : tallies) {
    if (const auto percent = DemotionPercent(tally)) {
      series->append(static_cast<qreal>(tally.started_at.time_since_epoch().count()) * 1000.0,
                     *percent);
    }
  }
  auto* chart = new QChart;
  chart->addSeries(series);
  chart->setTitle(QStringLiteral("店铺的降权率"));
  chart->legend()->hide();
  // One tick per run up to seven, so that a few daily runs get one date each; the time of day
  // shows when the ticks fall less than a day apart.
  auto* time = new QDateTimeAxis;
  const int ticks = std::clamp(static_cast<int>(series->count()), 2, 7);
  time->setTickCount(ticks);
  const QList<QPointF> points = series->points();
  const bool daily = points.size() < 2 ||
                     (points.back().x() - points.front().x()) / (ticks - 1) >= kDayMilliseconds;
  time->setFormat(daily ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("MM-dd HH:mm"));
  chart->addAxis(time, Qt::AlignBottom);
  series->attachAxis(time);
  auto* rate = new QValueAxis;
  rate->setRange(0, 100);
  rate->setLabelFormat(QStringLiteral("%d%%"));
  chart->addAxis(rate, Qt::AlignLeft);
  series->attachAxis(rate);
  setChart(chart);
  setRenderHint(QPainter::Antialiasing);
  setMinimumSize(480, 260);
}

}  // namespace quorvane
