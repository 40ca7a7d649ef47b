#include "gui/item_table_model.h"

#include <QTimerEvent>

#include "gui/gbk_qstring.h"

namespace quorvane {
namespace {

bool IsColumn(int column) {
  return column >= 0 && column < kItemColumnCount;
}

const std::array<QString, kItemColumnCount>& Headers() {
  static const std::array<QString, kItemColumnCount> headers = {
      QStringLiteral("序号"), QStringLiteral("宝贝标题"), QStringLiteral("价格"),
      QStringLiteral("链接"), QStringLiteral("状态")};
  return headers;
}

}  // namespace

int ItemTableModel::AppendRow(std::string_view number) {
  Row& added = rows_.emplace_back();
  added.gbk[kColumnNumber] = number;
  added.shown[kColumnNumber] = FromGbk(number);
  if (!show_timer_.isActive()) {
    show_timer_.start(kShowDelayMs, this);
  }
  return RowCount() - 1;
}

void ItemTableModel::SetCell(int row, int column, std::string_view text) {
  if (!Holds(row) || !IsColumn(column)) {
    return;
  }
  rows_[row].gbk[column] = text;
  rows_[row].shown[column] = FromGbk(text);
  ShownCellChanged(row, column, Qt::DisplayRole);
}

std::string ItemTableModel::GetCell(int row, int column) const {
  return Holds(row) && IsColumn(column) ? rows_[row].gbk[column] : std::string();
}

bool ItemTableModel::IsTicked(int row) const {
  return Holds(row) && rows_[row].ticked;
}

void ItemTableModel::SetTicked(int row, bool ticked) {
  if (Holds(row) && rows_[row].ticked != ticked) {
    rows_[row].ticked = ticked;
    ShownCellChanged(row, kColumnNumber, Qt::CheckStateRole);
  }
}

void ItemTableModel::ClearRows() {
  beginResetModel();
  rows_.clear();
  shown_rows_ = 0;
  show_timer_.stop();
  endResetModel();
}

void ItemTableModel::ShowPendingRows() {
  show_timer_.stop();
  if (shown_rows_ == RowCount()) {
    return;
  }
  beginInsertRows(QModelIndex(), shown_rows_, RowCount() - 1);
  shown_rows_ = RowCount();
  endInsertRows();
}

int ItemTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : shown_rows_;
}

int ItemTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kItemColumnCount;
}

QVariant ItemTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= shown_rows_ || !IsColumn(index.column())) {
    return {};
  }
  const Row& row = rows_[index.row()];
  if (role == Qt::DisplayRole) {
    return row.shown[index.column()];
  }
  // Titles and links rarely fit their columns; the whole text is a hover away.
  if (role == Qt::ToolTipRole &&
      (index.column() == kColumnTitle || index.column() == kColumnLink)) {
    return row.shown[index.column()];
  }
  if (role == Qt::CheckStateRole && index.column() == kColumnNumber) {
    return row.ticked ? Qt::Checked : Qt::Unchecked;
  }
  return {};
}

bool ItemTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::CheckStateRole || index.column() != kColumnNumber || !index.isValid() ||
      index.row() >= shown_rows_) {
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
  if (index.column() == kColumnNumber) {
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

// A row the view has not been shown yet needs no word of its changes: it is read whole when
// it is shown.
void ItemTableModel::ShownCellChanged(int row, int column, int role) {
  if (row < shown_rows_) {
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {role});
  }
}

}  // namespace quorvane
