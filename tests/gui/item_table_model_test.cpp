#include "gui/item_table_model.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <thread>
#include <vector>

#include "history/history_store.h"
#include "listed_row.h"
#include "tableio/local_time_text.h"
#include "temp_dir.h"
#include "text/gbk_codec.h"

namespace quorvane {
namespace {

using namespace Qt::StringLiterals;
using test::ListedRow;

Verdict Of(VerdictKind kind) {
  Verdict verdict;
  verdict.kind = kind;
  return verdict;
}

QString Shown(const ItemTableModel& model, int row, int column) {
  return model.data(model.index(row, column)).toString();
}

TEST(ItemTableModel, ShowsTheListsBytesAsTextAndLeavesThemAsTheyAre) {
  ItemList list;
  const std::string title = Utf8ToGbk("纯棉短袖");
  // A lone lead byte is no GBK character: the list still holds it as it came.
  const std::string broken = "ab\x81";
  list.Append(ListedRow("1", title, "", broken));
  ItemTableModel model;
  model.Watch(&list);

  EXPECT_EQ(list.At(0)->title, title);
  EXPECT_EQ(list.At(0)->link, broken);
  EXPECT_EQ(Shown(model, 0, kColumnNumber), u"1"_s);
  EXPECT_EQ(Shown(model, 0, kColumnTitle), u"纯棉短袖"_s);
  EXPECT_EQ(Shown(model, 0, kColumnPrice), u""_s);
  EXPECT_TRUE(Shown(model, 0, kColumnLink).startsWith(u"ab"));
}

TEST(ItemTableModel, ShowsEveryVerdictAsItsStatusText) {
  ItemList list;
  const VerdictKind kinds[] = {VerdictKind::kUnchecked, VerdictKind::kChecking,
                               VerdictKind::kNormal, VerdictKind::kDemoted, VerdictKind::kFailed};
  for (const VerdictKind kind : kinds) {
    Item item = ListedRow(std::to_string(list.Count() + 1));
    item.verdict.kind = kind;
    list.Append(std::move(item));
  }
  ItemTableModel model;
  model.Watch(&list);
  const QStringList expected = {u""_s, u"正在查询..."_s, u"状态正常"_s, u"已降权或屏蔽"_s,
                                u"查询失败"_s};
  for (int row = 0; row < 5; ++row) {
    EXPECT_EQ(Shown(model, row, kColumnStatus), expected[row]) << row;
  }
}

TEST(ItemTableModel, RowsOutOfRangeReadEmptyAndTakeNoWrites) {
  ItemList list;
  list.Append(ListedRow("1"));
  ItemTableModel model;
  model.Watch(&list);
  model.SetTicked(-1, true);
  model.SetTicked(1, true);
  EXPECT_FALSE(model.IsTicked(-1));
  EXPECT_FALSE(model.IsTicked(1));
  EXPECT_FALSE(model.IsTicked(0));
  EXPECT_FALSE(list.AnyTicked());
  EXPECT_FALSE(model.data(model.index(1, kColumnNumber)).isValid());
  EXPECT_EQ(model.RowCount(), 1);
}

TEST(ItemTableModel, ShowsRowsAppendedAtTheEndAndAListEmptied) {
  ItemList list;
  ItemTableModel model;
  model.Watch(&list);
  list.Append(ListedRow("1"));
  list.Append(ListedRow("2"));
  list.SetTicked(1, true);
  model.ShowPendingRows();
  EXPECT_EQ(model.rowCount(), 2);
  EXPECT_TRUE(model.IsTicked(1));
  list.Clear();
  model.ShowPendingRows();
  EXPECT_EQ(model.RowCount(), 0);
  EXPECT_EQ(model.rowCount(), 0);
  list.Append(ListedRow("1"));
  model.ShowPendingRows();
  EXPECT_EQ(model.RowCount(), 1);
  EXPECT_FALSE(model.IsTicked(0));
}

TEST(ItemTableModel, ShowsWhatChangedInTheListTogetherSoonAfter) {
  ItemList list;
  ItemTableModel model;
  model.Watch(&list);
  QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  list.Append(ListedRow("1"));
  list.Append(ListedRow("2", "x"));
  // Held back from the view, not from the list.
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_FALSE(model.data(model.index(1, kColumnTitle)).isValid());

  ASSERT_TRUE(inserted.wait());
  ASSERT_EQ(inserted.count(), 1);
  EXPECT_EQ(inserted.at(0).at(1).toInt(), 0);
  EXPECT_EQ(inserted.at(0).at(2).toInt(), 1);
  EXPECT_EQ(model.rowCount(), 2);
  EXPECT_EQ(Shown(model, 1, kColumnTitle), u"x"_s);
  EXPECT_EQ(changed.count(), 0);

  list.SetVerdict(1, "", Of(VerdictKind::kChecking));
  list.Append(ListedRow("3"));
  list.SetVerdict(2, "", Of(VerdictKind::kNormal));
  EXPECT_EQ(changed.count(), 0);
  model.ShowPendingRows();
  model.ShowPendingRows();
  // The shown row's change on its own, the new row whole.
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 1);
  EXPECT_EQ(Shown(model, 1, kColumnStatus), u"正在查询..."_s);
  ASSERT_EQ(inserted.count(), 2);
  EXPECT_EQ(inserted.at(1).at(1).toInt(), 2);
  EXPECT_EQ(inserted.at(1).at(2).toInt(), 2);
  EXPECT_EQ(Shown(model, 2, kColumnStatus), u"状态正常"_s);
}

// Workers change the list without waiting for the UI thread, which here does not even run until
// they are done; what they did then shows, each worker's rows in the order it appended them.
TEST(ItemTableModel, WorkersChangingTheListNeverWaitForTheView) {
  constexpr int kWorkers = 8;
  constexpr int kRowsEach = 40;
  ItemList list;
  ItemTableModel model;
  model.Watch(&list);
  std::vector<std::thread> workers;
  for (int worker = 0; worker < kWorkers; ++worker) {
    workers.emplace_back([&list, worker] {
      for (int item = 0; item < kRowsEach; ++item) {
        const std::string tag =
            Utf8ToGbk("线程") + std::to_string(worker) + "-" + std::to_string(item);
        const int row = list.Append(ListedRow(tag, tag));
        // The index is this worker's row at once, whatever the others append meanwhile.
        list.SetVerdict(row, "", Of(VerdictKind::kChecking));
        list.SetVerdict(row, "", Of(VerdictKind::kNormal));
        list.SetTicked(row, item % 2 == 1);
      }
    });
  }
  for (std::thread& worker : workers) {
    worker.join();
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return model.rowCount() == kWorkers * kRowsEach; }));

  std::vector<int> next_item(kWorkers, 0);
  for (int row = 0; row < model.RowCount(); ++row) {
    const QString tag = Shown(model, row, kColumnNumber);
    ASSERT_EQ(Shown(model, row, kColumnTitle), tag) << row;
    EXPECT_EQ(Shown(model, row, kColumnStatus), u"状态正常"_s) << row;
    const std::string label = tag.toStdString();
    const int worker = std::stoi(label.substr(label.find("程") + 3));
    const int item = std::stoi(label.substr(label.find('-') + 1));
    EXPECT_EQ(item, next_item[worker]++) << label;
    EXPECT_EQ(model.IsTicked(row), item % 2 == 1) << label;
  }
}

TEST(ItemTableModel, OnlyTheFirstColumnCarriesTheTickAndNothingIsEditable) {
  ItemList list;
  list.Append(ListedRow("1"));
  ItemTableModel model;
  model.Watch(&list);
  const QModelIndex tick = model.index(0, kColumnNumber);
  const QModelIndex title = model.index(0, kColumnTitle);
  EXPECT_TRUE(model.flags(tick).testFlag(Qt::ItemIsUserCheckable));
  EXPECT_FALSE(model.flags(title).testFlag(Qt::ItemIsUserCheckable));
  for (int column = 0; column < kItemColumnCount; ++column) {
    EXPECT_FALSE(model.flags(model.index(0, column)).testFlag(Qt::ItemIsEditable)) << column;
  }
  EXPECT_EQ(model.data(tick, Qt::CheckStateRole).toInt(), Qt::Unchecked);
  EXPECT_FALSE(model.data(title, Qt::CheckStateRole).isValid());

  // What the view's check box does when the user clicks it: the tick is the list's, at once.
  EXPECT_TRUE(model.setData(tick, Qt::Checked, Qt::CheckStateRole));
  EXPECT_TRUE(model.IsTicked(0));
  EXPECT_TRUE(list.At(0)->ticked);
  EXPECT_EQ(model.data(tick, Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_FALSE(model.setData(title, QStringLiteral("x"), Qt::EditRole));
  EXPECT_FALSE(model.setData(tick, QStringLiteral("x"), Qt::EditRole));
  EXPECT_EQ(list.At(0)->ordinal, "1");
}

TEST(ItemTableModel, HeadersAreTheFiveColumnsAndTheRank) {
  ItemTableModel model;
  const QStringList expected = {u"序号"_s, u"宝贝标题"_s, u"价格"_s,
                                u"链接"_s, u"状态"_s,     u"排名"_s};
  ASSERT_EQ(model.columnCount(), expected.size());
  for (int column = 0; column < model.columnCount(); ++column) {
    EXPECT_EQ(model.headerData(column, Qt::Horizontal).toString(), expected[column]);
  }
}

TEST(ItemTableModel, ShowsTheRankOfANormalVerdictAndMarksAChangedStanding) {
  ItemList list;
  const auto row_of = [&list](VerdictKind kind, VerdictKind standing_before) {
    Item item = ListedRow(std::to_string(list.Count() + 1));
    item.verdict.kind = kind;
    item.verdict.before.standing = standing_before;
    item.verdict.before.last = standing_before;
    list.Append(std::move(item));
  };
  row_of(VerdictKind::kNormal, VerdictKind::kDemoted);     // back to normal
  row_of(VerdictKind::kDemoted, VerdictKind::kNormal);     // newly demoted
  row_of(VerdictKind::kFailed, VerdictKind::kNormal);      // a failure changes nothing
  row_of(VerdictKind::kNormal, VerdictKind::kNormal);      // still normal
  row_of(VerdictKind::kDemoted, VerdictKind::kUnchecked);  // a first verdict
  Verdict ranked = list.At(0)->verdict;
  ranked.rank = SearchRank{2, 5};
  list.SetVerdict(0, list.At(0)->link, ranked);
  ItemTableModel model;
  model.Watch(&list);

  EXPECT_EQ(Shown(model, 0, kColumnRank), u"第2页第5位"_s);
  EXPECT_EQ(Shown(model, 1, kColumnRank), u""_s);
  const auto background = [&model](int row) {
    return model.data(model.index(row, kColumnStatus), Qt::BackgroundRole);
  };
  const QColor back = background(0).value<QColor>();
  const QColor dropped = background(1).value<QColor>();
  EXPECT_GT(back.green(), back.red());
  EXPECT_GT(dropped.red(), dropped.green());
  for (int row = 2; row < 5; ++row) {
    EXPECT_FALSE(background(row).isValid()) << row;
  }
  EXPECT_FALSE(model.data(model.index(0, kColumnTitle), Qt::BackgroundRole).isValid());
}

TEST(ItemTableModel, TheStatusTipListsTheItemsLastVerdictsFromTheHistory) {
  test::TempDir dir;
  auto store = HistoryStore::Open(dir.path() / "history.sqlite3").value();
  const std::int64_t run = store->StartRun("shop", {}).value();
  const auto day = std::chrono::sys_days{std::chrono::year{2026} / 12 / 20};
  VerdictRecord demoted;
  demoted.checked_at = day + std::chrono::hours(9);
  demoted.item = "5200000001";
  demoted.kind = VerdictKind::kDemoted;
  demoted.pages_read = 7;
  VerdictRecord normal = demoted;
  normal.checked_at = day + std::chrono::hours(33);
  normal.kind = VerdictKind::kNormal;
  normal.page = 2;
  normal.place = 5;
  VerdictRecord failed = demoted;
  failed.checked_at = day + std::chrono::hours(40);
  failed.kind = VerdictKind::kFailed;
  failed.failure = "status 503: the search page was answered with status 503";
  failed.pages_read = 0;
  ASSERT_TRUE(store->Record(run, demoted));
  ASSERT_TRUE(store->Record(run, normal));
  ASSERT_TRUE(store->Record(run, failed));
  ItemList list;
  list.Append(ListedRow("1", "a", "1.00", "https://item.taobao.com/item.htm?id=5200000001"));
  list.Append(ListedRow("2", "b", "1.00", "https://item.taobao.com/item.htm?id=5200000002"));
  ItemTableModel model;
  model.Watch(&list);
  const auto tip = [&model](int row) {
    return model.data(model.index(row, kColumnStatus), Qt::ToolTipRole).toString();
  };
  EXPECT_EQ(tip(0), u""_s) << "no history, no tip";

  model.SetHistory(store.get());

  // A failed check says why, in the seller's words.
  EXPECT_EQ(
      tip(0),
      QString::fromStdString(LocalTimeText(failed.checked_at)) + u" 查询失败：服务器返回503\n"_s +
          QString::fromStdString(LocalTimeText(normal.checked_at)) + u" 状态正常 第2页第5位\n"_s +
          QString::fromStdString(LocalTimeText(demoted.checked_at)) + u" 已降权或屏蔽"_s);
  EXPECT_EQ(tip(1), u""_s);
}

TEST(ItemTableModel, AListThatOutlivesItsModelGoesOnAlone) {
  ItemList list;
  {
    ItemTableModel model;
    model.Watch(&list);
    list.Append(ListedRow("1"));
  }
  std::thread worker([&list] { list.Append(ListedRow("2")); });
  worker.join();
  QCoreApplication::processEvents();
  EXPECT_EQ(list.Count(), 2);
}

}  // namespace
}  // namespace quorvane
