#include "gui/history_dialog.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/gbk_qstring.h"
#include "gui/rate_chart_view.h"
#include "gui/window_history.h"
#include "tableio/verdict_text.h"
#include "texts/failure_text.h"
#include "texts/history_problem_text.h"

namespace quorvane {
namespace {

constexpr int kShownVerdicts = 200;

QString TimeText(std::chrono::sys_seconds time) {
  return QDateTime::fromSecsSinceEpoch(time.time_since_epoch().count())
      .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QTableWidget* ItemTable(const std::vector<HistoryEntry>& entries, QWidget* parent) {
  auto* table = new QTableWidget(static_cast<int>(entries.size()), 5, parent);
  table->setObjectName(QStringLiteral("宝贝历史"));
  table->setHorizontalHeaderLabels({QStringLiteral("时间"), QStringLiteral("状态"),
                                    QStringLiteral("排名"), QStringLiteral("查询"),
                                    QStringLiteral("失败原因")});
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->verticalHeader()->hide();
  table->horizontalHeader()->setStretchLastSection(true);
  for (int row = 0; row < table->rowCount(); ++row) {
    const HistoryEntry& entry = entries[static_cast<std::size_t>(row)];
    const VerdictRecord& verdict = entry.verdict;
    const std::string rank = SearchRankText(verdict.Rank());
    const QString made_by = entry.run_kind == RunKind::kSingleQuery ? QStringLiteral("单个查询")
                                                                    : QStringLiteral("开始查询");
    const QStringList cells = {TimeText(verdict.checked_at),
                               QString::fromUtf8(VerdictText(verdict.kind)),
                               QString::fromStdString(rank), made_by,
                               QString::fromStdString(RecordedFailureText(verdict.failure))};
    for (int column = 0; column < cells.size(); ++column) {
      table->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
  }
  table->resizeColumnsToContents();
  return table;
}

// Why the history shows nothing, in words that name the file.
QLabel* Problem(const QString& problem, QWidget* parent) {
  auto* label = new QLabel(problem, parent);
  label->setObjectName(QStringLiteral("历史问题"));
  label->setWordWrap(true);
  return label;
}

}  // namespace

HistoryDialog::HistoryDialog(WindowHistory& history, const std::string& item,
                             const std::string& title, const std::string& source, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("历史 - ") + FromGbk(title));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  if (!history.store) {
    layout->addWidget(Problem(history.problem, this));
    return;
  }
  auto entries = history.store->ItemHistory(item, kShownVerdicts);
  if (!entries) {
    layout->addWidget(Problem(QString::fromStdString(HistoryProblemText(entries.error())), this));
    return;
  }
  const std::string& shop = entries.value().empty() ? source : entries.value().front().source;
  auto tallies = history.store->RunTallies(shop, std::chrono::sys_seconds{});
  if (!tallies) {
    layout->addWidget(Problem(QString::fromStdString(HistoryProblemText(tallies.error())), this));
    return;
  }
  layout->addWidget(NewRateChartView(tallies.value(), this));
  layout->addWidget(
      new QLabel(QStringLiteral("宝贝 ") + FromGbk(item) + QStringLiteral(" 的查询结果"), this));
  layout->addWidget(ItemTable(entries.value(), this));
  resize(720, 640);
}

}  // namespace quorvane
