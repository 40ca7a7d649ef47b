#include "gui/rate_chart_view.h"

#include <QCategoryAxis>
#include <QChartView>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <set>

#include "tableio/run_axis_labels.h"

namespace quorvane {
namespace {

// So many runs are named under the chart at most, spread from the first to the last.
constexpr std::size_t kMostLabels = 7;
constexpr double kHourMilliseconds = 3600.0 * 1000.0;
const QColor kRateColour{192, 57, 43};

qreal ChartX(const RunTally& tally) {
  return static_cast<qreal>(tally.started_at.time_since_epoch().count()) * 1000.0;
}

QScatterSeries* Points(const QString& name, bool hollow) {
  auto* points = new QScatterSeries;
  points->setName(name);
  points->setMarkerSize(9);
  points->setPen(QPen(kRateColour, 2));
  points->setBrush(hollow ? QBrush(Qt::white) : QBrush(kRateColour));
  return points;
}

// Each run named under its own point: its date, with the time of day where runs share one.
QCategoryAxis* RunAxis(const std::vector<const RunTally*>& rated) {
  auto* axis = new QCategoryAxis;
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  std::vector<std::chrono::sys_seconds> started;
  for (const RunTally* tally : rated) {
    started.push_back(tally->started_at);
  }
  std::set<QString> shown;
  for (const RunAxisLabel& label : RunAxisLabels(started, kMostLabels)) {
    const QString text = QString::fromStdString(label.text);
    if (shown.insert(text).second) {
      axis->append(text, ChartX(*rated[label.run]));
    }
  }
  const qreal first = rated.empty() ? 0 : ChartX(*rated.front());
  const qreal last = rated.empty() ? 0 : ChartX(*rated.back());
  // A margin of an hour either side, so that no point sits on the chart's edge.
  axis->setRange(first - kHourMilliseconds, last + kHourMilliseconds);
  return axis;
}

}  // namespace

QWidget* NewRateChartView(const std::vector<RunTally>& tallies, QWidget* parent) {
  auto* view = new QChartView(parent);
  view->setObjectName(QStringLiteral("降权率"));
  auto* line = new QLineSeries;
  line->setName(QStringLiteral("降权率（%）"));
  line->setPen(QPen(kRateColour, 2));
  QScatterSeries* complete = Points(QStringLiteral("完整的查询"), false);
  QScatterSeries* unfinished = Points(QStringLiteral("未完成的查询"), true);
  std::vector<const RunTally*> rated;
  for (const RunTally& tally : tallies) {
    if (const auto percent = DemotionPercent(tally)) {
      line->append(ChartX(tally), *percent);
      (tally.complete ? complete : unfinished)->append(ChartX(tally), *percent);
      rated.push_back(&tally);
    }
  }
  auto* chart = new QChart;
  chart->setTitle(QStringLiteral("店铺的降权率"));
  chart->legend()->hide();
  QCategoryAxis* time = RunAxis(rated);
  chart->addAxis(time, Qt::AlignBottom);
  auto* rate = new QValueAxis;
  rate->setRange(0, 100);
  rate->setLabelFormat(QStringLiteral("%d%%"));
  chart->addAxis(rate, Qt::AlignLeft);
  // The line first, so that the points stand over it.
  for (QXYSeries* series : {static_cast<QXYSeries*>(line), static_cast<QXYSeries*>(complete),
                            static_cast<QXYSeries*>(unfinished)}) {
    chart->addSeries(series);
    series->attachAxis(time);
    series->attachAxis(rate);
  }
  view->setChart(chart);
  view->setRenderHint(QPainter::Antialiasing);
  view->setMinimumSize(480, 260);
  return view;
}

}  // namespace quorvane
