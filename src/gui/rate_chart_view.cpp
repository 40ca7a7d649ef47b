#include "gui/rate_chart_view.h"

#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QValueAxis>

namespace quorvane {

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
  auto* time = new QDateTimeAxis;
  time->setFormat(QStringLiteral("yyyy-MM-dd"));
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
