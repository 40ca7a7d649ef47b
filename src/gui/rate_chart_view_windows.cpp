#include <QGroupBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/rate_chart_view.h"
#include "tableio/run_axis_labels.h"

namespace quorvane {
namespace {

QTableWidgetItem* Cell(const QString& text, Qt::Alignment alignment) {
  auto* cell = new QTableWidgetItem(text);
  cell->setTextAlignment(alignment | Qt::AlignVCenter);
  return cell;
}

}  // namespace

// Qt Charts is not built for Windows: the rates the chart would draw, as a table. Every run is
// named (a table has room for each), newest first as the item's verdicts below it are.
QWidget* NewRateChartView(const std::vector<RunTally>& tallies, QWidget* parent) {
  auto* box = new QGroupBox(QStringLiteral("店铺的降权率"), parent);
  box->setObjectName(QStringLiteral("降权率"));
  std::vector<const RunTally*> rated;
  std::vector<double> percents;
  std::vector<std::chrono::sys_seconds> started;
  for (const RunTally& tally : tallies) {
    if (const auto percent = DemotionPercent(tally)) {
      rated.push_back(&tally);
      percents.push_back(*percent);
      started.push_back(tally.started_at);
    }
  }
  auto* table = new QTableWidget(static_cast<int>(rated.size()), 3, box);
  table->setHorizontalHeaderLabels(
      {QStringLiteral("时间"), QStringLiteral("降权率（%）"), QStringLiteral("查询")});
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->verticalHeader()->hide();
  table->horizontalHeader()->setStretchLastSection(true);
  for (const RunAxisLabel& label : RunAxisLabels(started, rated.size())) {
    const int row = static_cast<int>(rated.size() - 1 - label.run);
    table->setItem(row, 0, Cell(QString::fromStdString(label.text), Qt::AlignLeft));
    table->setItem(row, 1, Cell(QString::number(percents[label.run], 'f', 1), Qt::AlignRight));
    table->setItem(row, 2,
                   Cell(rated[label.run]->complete ? QStringLiteral("完整的查询")
                                                   : QStringLiteral("未完成的查询"),
                        Qt::AlignLeft));
  }
  table->resizeColumnsToContents();
  auto* layout = new QVBoxLayout(box);
  layout->addWidget(table);
  box->setMinimumSize(480, 200);
  return box;
}

}  // namespace quorvane
