#include "gui/item_table_model.h"

#include <QColor>
#include <QDateTime>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPalette>
#include <QStringList>
#include <QTimerEvent>

#include "tableio/item_cells.h"
#include "tableio/local_time_text.h"
#include "tableio/verdict_text.h"
#include "texts/failure_text.h"

namespace quorvane {
namespace {

// So many of an item's verdicts the status cell's tooltip lists, newest first.
constexpr int kVerdictsInTip = 10;
// The status cell of an item whose verdict changed its standing: dropped, back to normal.
const QColor kNewlyDemoted{255, 200, 200};
const QColor kBackToNormal{200, 240, 200};

// "已下架 17:02": what was done with the item, at the local time of day.
QString DoneTip(const ItemDone& done) {
  if (done.kind == ItemDone::Kind::kNothing) {
    return {};
  }
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(done.at.time_since_epoch()).count();
  const QString time = QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("HH:mm"));
  return (done.kind == ItemDone::Kind::kDelisted ? QStringLiteral("已下架 ")
                                                 : QStringLiteral("已删除 ")) +
         time;
}

bool IsColumn(int column) {
  return column >= 0 && column < kWindowColumnCount;
}

const std::array<QString, kWindowColumnCount>& Headers() {
  static const std::array<QString, kWindowColumnCount> headers = [] {
    std::array<QString, kWindowColumnCount> texts;
    for (int column = 0; column < kWindowColumnCount; ++column) {
      texts[column] = QString::fromUtf8(kItemColumnHeaders[column]);
    }
    return texts;
  }();
  return headers;
}

}  // namespace

ItemTableModel::ItemTableModel(QObject* parent) : QAbstractTableModel(parent) {
  waker_->model = this;
}

ItemTableModel::~ItemTableModel() {
  std::lock_guard guard(waker_->lock);
  waker_->model = nullptr;
}

void ItemTableModel::Watch(ItemList* list) {
  if (list_ != nullptr) {
    list_->Listen({});
  }
  list_ = list;
  Reset();
  if (list_ != nullptr) {
    // Any thread: only a queued call to the model, never a wait for it.
    list_->Listen([waker = waker_] {
      std::lock_guard guard(waker->lock);
      if (ItemTableModel* model = waker->model) {
        QMetaObject::invokeMethod(
            model, [model] { model->ShowSoon(); }, Qt::QueuedConnection);
      }
    });
    Show(list_->TakeAll());
  }
}

bool ItemTableModel::IsTicked(int row) const {
  return Holds(row) && rows_[row].ticked;
}

void ItemTableModel::SetTicked(int row, bool ticked) {
  // The list ticks no deleted item either.
  if (!Holds(row) || list_ == nullptr || (ticked && rows_[row].done == ItemDone::Kind::kDeleted)) {
    return;
  }
  list_->SetTicked(row, ticked);
  if (rows_[row].ticked != ticked) {
    rows_[row].ticked = ticked;
    const QModelIndex changed = index(row, kColumnNumber);
    emit dataChanged(changed, changed, {Qt::CheckStateRole});
  }
}

void ItemTableModel::TickAll(bool ticked) {
  if (list_ == nullptr) {
    return;
  }
  // Rows the seller centre has acted on already are left out.
  list_->TickEach(
      [ticked](const Item& item) { return ticked && item.done.kind == ItemDone::Kind::kNothing; });
  ShowPendingRows();
}

void ItemTableModel::ShowPendingRows() {
  show_timer_.stop();
  last_shown_.start();
  if (list_ == nullptr) {
    return;
  }
  Show(list_->TakeChanges());
}

void ItemTableModel::Show(ItemList::Changes changes) {
  if (changes.cleared) {
    Reset();
  }
  // One word for the span of the edited rows: a click on 复选框_全选 edits every row.
  int first_edited = -1;
  int last_edited = -1;
  for (const auto& [row, item] : changes.edited) {
    if (Holds(row)) {
      rows_[row] = RowOf(item);
      first_edited = first_edited < 0 ? row : first_edited;
      last_edited = row;
    }
  }
  if (first_edited >= 0) {
    emit dataChanged(index(first_edited, 0), index(last_edited, kWindowColumnCount - 1));
  }
  if (changes.appended.empty()) {
    return;
  }
  const int first = RowCount();
  beginInsertRows(QModelIndex(), first, first + static_cast<int>(changes.appended.size()) - 1);
  rows_.reserve(rows_.size() + changes.appended.size());
  for (const Item& item : changes.appended) {
    rows_.push_back(RowOf(item));
  }
  endInsertRows();
}

int ItemTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : RowCount();
}

int ItemTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kWindowColumnCount;
}

QVariant ItemTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !Holds(index.row()) || !IsColumn(index.column())) {
    return {};
  }
  const Row& row = rows_[index.row()];
  if (role == Qt::DisplayRole) {
    return row.shown[index.column()];
  }
  if (role == Qt::ToolTipRole) {
    return ToolTip(row, index.column());
  }
  // A row the seller centre has delisted or deleted is done with: it shows greyed.
  if (role == Qt::ForegroundRole && row.done != ItemDone::Kind::kNothing) {
    return QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text);
  }
  if (role == Qt::BackgroundRole && index.column() == kColumnStatus &&
      row.changed_to != VerdictKind::kUnchecked) {
    return row.changed_to == VerdictKind::kDemoted ? kNewlyDemoted : kBackToNormal;
  }
  if (role == Qt::CheckStateRole && index.column() == kColumnNumber) {
    return row.ticked ? Qt::Checked : Qt::Unchecked;
  }
  return {};
}

QString ItemTableModel::ToolTip(const Row& row, int column) const {
  QString tip;
  // Titles and links rarely fit their columns; the whole text is a hover away.
  if (column == kColumnTitle || column == kColumnLink) {
    tip = row.shown[column];
  } else if (column == kColumnStatus) {
    tip = VerdictsTip(row);
  }
  if (row.done_tip.isEmpty()) {
    return tip;
  }
  return tip.isEmpty() ? row.done_tip : row.done_tip + u'\n' + tip;
}

// Read when the tooltip is asked for, so that it holds the verdicts of other programs too.
QString ItemTableModel::VerdictsTip(const Row& row) const {
  if (history_ == nullptr || row.item_number.empty()) {
    return {};
  }
  HistoryResult<std::vector<HistoryEntry>> entries =
      history_->ItemHistory(row.item_number, kVerdictsInTip);
  if (!entries) {
    return {};
  }
  QStringList lines;
  for (const HistoryEntry& entry : entries.value()) {
    const VerdictRecord& verdict = entry.verdict;
    QString line = QString::fromStdString(LocalTimeText(verdict.checked_at)) + u' ' +
                   QString::fromUtf8(VerdictText(verdict.kind));
    if (const std::string rank = SearchRankText(verdict.Rank()); !rank.empty()) {
      line += u' ' + QString::fromStdString(rank);
    }
    if (const std::string why = RecordedFailureText(verdict.failure); !why.empty()) {
      line += u'：' + QString::fromStdString(why);
    }
    lines.push_back(line);
  }
  return lines.join(u'\n');
}

bool ItemTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::CheckStateRole || index.column() != kColumnNumber || !index.isValid() ||
      !Holds(index.row())) {
    return false;
  }
  SetTicked(index.row(), value.toInt() == Qt::Checked);
  return true;
}

Qt::ItemFlags ItemTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) {
    return Qt::NoItemFlags;
  }
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  if (index.column() == kColumnNumber && Holds(index.row()) &&
      rows_[index.row()].done != ItemDone::Kind::kDeleted) {
    flags |= Qt::ItemIsUserCheckable;
  }
  return flags;
}

QVariant ItemTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && IsColumn(section)) {
    return Headers()[section];
  }
  return QAbstractTableModel::headerData(section, orientation, role);
}

void ItemTableModel::timerEvent(QTimerEvent* event) {
  if (event->timerId() == show_timer_.timerId()) {
    ShowPendingRows();
    return;
  }
  QAbstractTableModel::timerEvent(event);
}

ItemTableModel::Row ItemTableModel::RowOf(const Item& item) {
  Row row;
  for (int column = 0; column < kWindowColumnCount; ++column) {
    row.shown[column] = QString::fromStdString(CellText(item, column));
  }
  row.ticked = item.ticked;
  row.item_number = item.market_number;
  row.done = item.done.kind;
  row.done_tip = DoneTip(item.done);
  if (ChangedStanding(item.verdict)) {
    row.changed_to = item.verdict.kind;
  }
  return row;
}

// At most one showing every kShowDelayMs: the first change after a quiet spell shows at once,
// the ones that follow wait for the rest of the spell and show together.
void ItemTableModel::ShowSoon() {
  if (show_timer_.isActive()) {
    return;
  }
  const qint64 since = last_shown_.isValid() ? last_shown_.elapsed() : kShowDelayMs;
  if (since >= kShowDelayMs) {
    ShowPendingRows();
  } else {
    show_timer_.start(static_cast<int>(kShowDelayMs - since), this);
  }
}

void ItemTableModel::Reset() {
  beginResetModel();
  rows_.clear();
  show_timer_.stop();
  endResetModel();
}

}  // namespace quorvane
