#include "gui/item_table_model.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "text/gbk_codec.h"

namespace quorvane {
namespace {

using namespace Qt::StringLiterals;

TEST(ItemTableModel, KeepsTheBytesItWasGivenAndShowsThemAsText) {
  ItemTableModel model;
  const int row = model.AppendRow("1");
  model.ShowPendingRows();
  const std::string title = Utf8ToGbk("纯棉短袖");
  // A lone lead byte is no GBK character: it still comes back as it went in.
  const std::string broken = "ab\x81";
  model.SetCell(row, kColumnTitle, title);
  model.SetCell(row, kColumnLink, broken);

  EXPECT_EQ(model.GetCell(row, kColumnNumber), "1");
  EXPECT_EQ(model.GetCell(row, kColumnTitle), title);
  EXPECT_EQ(model.GetCell(row, kColumnLink), broken);
  EXPECT_EQ(model.GetCell(row, kColumnPrice), "");
  EXPECT_EQ(model.data(model.index(row, kColumnTitle)).toString(), QStringLiteral("纯棉短袖"));
  EXPECT_TRUE(model.data(model.index(row, kColumnLink)).toString().startsWith(u"ab"));
}

TEST(ItemTableModel, RowsOutOfRangeReadEmptyAndTakeNoWrites) {
  ItemTableModel model;
  model.AppendRow("1");
  struct Cell {
    int row;
    int column;
  };
  for (const Cell cell : {Cell{-1, 0}, Cell{1, 0}, Cell{0, -1}, Cell{0, kItemColumnCount}}) {
    model.SetCell(cell.row, cell.column, "x");
    EXPECT_EQ(model.GetCell(cell.row, cell.column), "") << cell.row << "," << cell.column;
  }
  model.SetTicked(-1, true);
  model.SetTicked(1, true);
  EXPECT_FALSE(model.IsTicked(-1));
  EXPECT_FALSE(model.IsTicked(1));
  EXPECT_FALSE(model.IsTicked(0));
  EXPECT_EQ(model.GetCell(0, kColumnNumber), "1");
  EXPECT_EQ(model.RowCount(), 1);
}

TEST(ItemTableModel, AppendsAtTheEndAndClearsEverything) {
  ItemTableModel model;
  EXPECT_EQ(model.AppendRow("1"), 0);
  EXPECT_EQ(model.AppendRow("2"), 1);
  model.SetTicked(1, true);
  model.ShowPendingRows();
  model.ClearRows();
  EXPECT_EQ(model.RowCount(), 0);
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(model.GetCell(0, kColumnNumber), "");
  EXPECT_EQ(model.AppendRow("1"), 0);
  EXPECT_FALSE(model.IsTicked(0));
}

TEST(ItemTableModel, ShowsAppendedRowsToTheViewTogetherSoonAfter) {
  ItemTableModel model;
  QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  model.AppendRow("1");
  model.AppendRow("2");
  model.SetCell(1, kColumnTitle, "x");
  // Held back from the view, and from nothing else.
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(model.RowCount(), 2);
  EXPECT_EQ(model.GetCell(1, kColumnTitle), "x");
  EXPECT_FALSE(model.data(model.index(1, kColumnTitle)).isValid());

  ASSERT_TRUE(inserted.wait());
  ASSERT_EQ(inserted.count(), 1);
  EXPECT_EQ(inserted.at(0).at(1).toInt(), 0);
  EXPECT_EQ(inserted.at(0).at(2).toInt(), 1);
  EXPECT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.data(model.index(1, kColumnTitle)).toString(), u"x"_s);
  EXPECT_EQ(changed.count(), 0);

  model.SetCell(1, kColumnTitle, "y");
  model.AppendRow("3");
  model.SetCell(2, kColumnTitle, "z");
  EXPECT_EQ(changed.count(), 1);
  model.ShowPendingRows();
  model.ShowPendingRows();
  ASSERT_EQ(inserted.count(), 2);
  EXPECT_EQ(inserted.at(1).at(1).toInt(), 2);
  EXPECT_EQ(inserted.at(1).at(2).toInt(), 2);
}

TEST(ItemTableModel, OnlyTheFirstColumnCarriesTheTickAndNothingIsEditable) {
  ItemTableModel model;
  model.AppendRow("1");
  model.ShowPendingRows();
  const QModelIndex tick = model.index(0, kColumnNumber);
  const QModelIndex title = model.index(0, kColumnTitle);
  EXPECT_TRUE(model.flags(tick).testFlag(Qt::ItemIsUserCheckable));
  EXPECT_FALSE(model.flags(title).testFlag(Qt::ItemIsUserCheckable));
  for (int column = 0; column < kItemColumnCount; ++column) {
    EXPECT_FALSE(model.flags(model.index(0, column)).testFlag(Qt::ItemIsEditable)) << column;
  }
  EXPECT_EQ(model.data(tick, Qt::CheckStateRole).toInt(), Qt::Unchecked);
  EXPECT_FALSE(model.data(title, Qt::CheckStateRole).isValid());

  // What the view's check box does when the user clicks it.
  EXPECT_TRUE(model.setData(tick, Qt::Checked, Qt::CheckStateRole));
  EXPECT_TRUE(model.IsTicked(0));
  EXPECT_EQ(model.data(tick, Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_FALSE(model.setData(title, QStringLiteral("x"), Qt::EditRole));
  EXPECT_FALSE(model.setData(tick, QStringLiteral("x"), Qt::EditRole));
  EXPECT_EQ(model.GetCell(0, kColumnNumber), "1");
}

TEST(ItemTableModel, HeadersAreTheFiveColumns) {
  ItemTableModel model;
  const QStringList expected = {u"序号"_s, u"宝贝标题"_s, u"价格"_s, u"链接"_s, u"状态"_s};
  ASSERT_EQ(model.columnCount(), expected.size());
  for (int column = 0; column < model.columnCount(); ++column) {
    EXPECT_EQ(model.headerData(column, Qt::Horizontal).toString(), expected[column]);
  }
}

}  // namespace
}  // namespace quorvane
