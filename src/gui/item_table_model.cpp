#include "gui/item_table_model.h"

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
  const int row = RowCount();
  beginInsertRows(QModelIndex(), row, row);
  Row& added = rows_.emplace_back();
  added.gbk[kColumnNumber] = number;
  added.shown[kColumnNumber] = FromGbk(number);
  endInsertRows();
  return row;
}

void ItemTableModel::SetCell(int row, int column, std::string_view text) {
  if (!Holds(row) || !IsColumn(column)) {
    return;
  }
  rows_[row].gbk[column] = text;
  rows_[row].shown[column] = FromGbk(text);
  const QModelIndex changed = index(row, column);
  emit dataChanged(changed, changed, {Qt::DisplayRole});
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
    const QModelIndex changed = index(row, kColumnNumber);
    emit dataChanged(changed, changed, {Qt::CheckStateRole});
  }
}

void ItemTableModel::ClearRows() {
  beginResetModel();
  rows_.clear();
  endResetModel();
}

int ItemTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : RowCount();
}

int ItemTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kItemColumnCount;
}

QVariant ItemTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !Holds(index.row()) || !IsColumn(index.column())) {
    return {};
  }
  const Row& row = rows_[index.row()];
  if (role == Qt::DisplayRole) {
    return row.shown[index.column()];
  }
  if (role == Qt::CheckStateRole && index.column() == kColumnNumber) {
    return row.ticked ? Qt::Checked : Qt::Unchecked;
  }
  return {};
}

bool ItemTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::CheckStateRole || index.column() != kColumnNumber || !Holds(index.row())) {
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

}  // namespace quorvane
