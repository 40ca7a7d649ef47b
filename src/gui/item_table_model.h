#pragma once

#include <QAbstractTableModel>
#include <QBasicTimer>
#include <QString>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/item_table.h"

namespace quorvane {

// The rows of 超级列表框1. Each cell keeps the GBK bytes the core gave it, so GetCell returns
// exactly what SetCell stored, and the text shown, converted once when the cell is written
// rather than at every paint. Rows are only appended or all removed, never sorted or moved.
// UI thread only; QtItemTable brings other threads' calls here.
//
// A listing appends its rows one blocking call at a time, and the UI thread falls idle after
// each; a view told of every row at once would lay out and repaint the whole list as often,
// some hundred times slower than the appends themselves. So appended rows are held back from
// the view (rowCount) for at most kShowDelayMs and then shown together; they exist for every
// other call (RowCount, GetCell, ...) from the moment they are appended.
class ItemTableModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  static constexpr int kShowDelayMs = 50;

  using QAbstractTableModel::QAbstractTableModel;

  int RowCount() const { return static_cast<int>(rows_.size()); }
  int AppendRow(std::string_view number);
  void SetCell(int row, int column, std::string_view text);
  std::string GetCell(int row, int column) const;
  bool IsTicked(int row) const;
  void SetTicked(int row, bool ticked);
  void ClearRows();
  // Shows the view the rows appended since it was last told, now.
  void ShowPendingRows();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  struct Row {
    std::array<std::string, kItemColumnCount> gbk;
    std::array<QString, kItemColumnCount> shown;
    bool ticked = false;
  };

  bool Holds(int row) const { return row >= 0 && row < RowCount(); }
  void ShownCellChanged(int row, int column, int role);

  std::vector<Row> rows_;
  int shown_rows_ = 0;
  QBasicTimer show_timer_;
};

}  // namespace quorvane
