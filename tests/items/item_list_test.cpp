#include "items/item_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace quorvane {
namespace {

Item Listed(int n) {
  return MakeItem(std::to_string(n), "item " + std::to_string(n), "9.90",
                  "https://item.taobao.com/item.htm?id=" + std::to_string(5200000000 + n));
}

Verdict Of(VerdictKind kind) {
  Verdict verdict;
  verdict.kind = kind;
  return verdict;
}

TEST(ItemList, RowsAreAppendedInOrderAndAllRemovedTogether) {
  ItemList list;
  EXPECT_EQ(list.Append(Listed(1)), 0);
  list.Append({Listed(2), Listed(3)});
  EXPECT_EQ(list.Append(Listed(4)), 3);
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list.At(2)->ordinal, "3");
  EXPECT_FALSE(list.At(4));
  EXPECT_FALSE(list.At(-1));

  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(list.Snapshot().empty());
}

TEST(ItemList, AVerdictReachesOnlyTheRowThatStillHoldsTheItem) {
  ItemList list;
  list.Append(Listed(1));
  EXPECT_TRUE(list.SetVerdict(0, Listed(1).link, Of(VerdictKind::kDemoted)));
  EXPECT_EQ(list.At(0)->verdict.kind, VerdictKind::kDemoted);

  // Refilled meanwhile with another item, or emptied: the verdict is not its.
  list.Clear();
  list.Append(Listed(2));
  EXPECT_FALSE(list.SetVerdict(0, Listed(1).link, Of(VerdictKind::kNormal)));
  EXPECT_FALSE(list.SetVerdict(1, Listed(2).link, Of(VerdictKind::kNormal)));
  EXPECT_EQ(list.At(0)->verdict.kind, VerdictKind::kUnchecked);
}

TEST(ItemList, TicksFollowTheRuleForEveryRow) {
  ItemList list;
  const VerdictKind kinds[] = {VerdictKind::kNormal, VerdictKind::kDemoted, VerdictKind::kFailed,
                               VerdictKind::kDemoted};
  for (int n = 1; n <= 4; ++n) {
    Item item = Listed(n);
    item.verdict.kind = kinds[n - 1];
    item.ticked = true;
    list.Append(std::move(item));
  }
  list.TickEach([](const Item& item) { return item.verdict.kind == VerdictKind::kDemoted; });
  std::vector<bool> ticks;
  for (const Item& item : list.Snapshot()) {
    ticks.push_back(item.ticked);
  }
  EXPECT_EQ(ticks, (std::vector<bool>{false, true, false, true}));
  EXPECT_TRUE(list.AnyTicked());
  list.SetTicked(1, false);
  list.SetTicked(3, false);
  list.SetTicked(7, true);
  EXPECT_FALSE(list.AnyTicked());
}

// Rows the seller centre acted on lose their tick and say what was done; a deleted item is never
// ticked again, by hand or by a rule, while a delisted one may be ticked by hand (to delete it).
TEST(ItemList, RowsMarkedDoneLoseTheirTickAndADeletedOneIsNeverTickedAgain) {
  ItemList list;
  for (int n = 1; n <= 3; ++n) {
    Item item = Listed(n);
    item.ticked = true;
    list.Append(std::move(item));
  }
  const auto at = std::chrono::system_clock::now();
  list.MarkDone([](const Item& item) { return item.ordinal == "1"; },
                {ItemDone::Kind::kDeleted, at});
  list.MarkDone([](const Item& item) { return item.ordinal == "2"; },
                {ItemDone::Kind::kDelisted, at});
  EXPECT_FALSE(list.At(0)->ticked);
  EXPECT_FALSE(list.At(1)->ticked);
  EXPECT_TRUE(list.At(2)->ticked);
  EXPECT_EQ(list.At(0)->done, (ItemDone{ItemDone::Kind::kDeleted, at}));
  EXPECT_EQ(list.At(2)->done.kind, ItemDone::Kind::kNothing);

  list.SetTicked(0, true);
  list.SetTicked(1, true);
  EXPECT_FALSE(list.At(0)->ticked);
  EXPECT_TRUE(list.At(1)->ticked);
  list.TickEach([](const Item&) { return true; });
  EXPECT_FALSE(list.At(0)->ticked);
  EXPECT_TRUE(list.At(2)->ticked);
}

TEST(ItemList, TheListenerIsToldOncePerBatchAndTheChangesSayWhat) {
  ItemList list;
  int told = 0;
  list.Listen([&told] { ++told; });
  for (int n = 1; n <= 100; ++n) {
    list.Append(Listed(n));
  }
  EXPECT_EQ(told, 1);
  ItemList::Changes changes = list.TakeChanges();
  EXPECT_FALSE(changes.cleared);
  ASSERT_EQ(changes.appended.size(), 100u);
  EXPECT_EQ(changes.appended.back().ordinal, "100");
  EXPECT_TRUE(changes.edited.empty());

  list.SetTicked(7, true);
  list.SetVerdict(3, Listed(4).link, Of(VerdictKind::kChecking));
  list.SetVerdict(3, Listed(4).link, Of(VerdictKind::kNormal));
  list.Append(Listed(101));
  list.SetTicked(100, true);
  EXPECT_EQ(told, 2);
  changes = list.TakeChanges();
  // A new row comes whole, its edits in it.
  ASSERT_EQ(changes.appended.size(), 1u);
  EXPECT_TRUE(changes.appended.front().ticked);
  ASSERT_EQ(changes.edited.size(), 2u);
  EXPECT_EQ(changes.edited[0].first, 3);
  EXPECT_EQ(changes.edited[0].second.verdict.kind, VerdictKind::kNormal);
  EXPECT_EQ(changes.edited[1].first, 7);
  EXPECT_TRUE(changes.edited[1].second.ticked);

  list.Clear();
  list.Append(Listed(1));
  EXPECT_EQ(told, 3);
  changes = list.TakeChanges();
  EXPECT_TRUE(changes.cleared);
  ASSERT_EQ(changes.appended.size(), 1u);
  EXPECT_TRUE(changes.edited.empty());

  list.Listen({});
  list.Append(Listed(2));
  EXPECT_EQ(told, 3);
}

TEST(ItemList, WritersOnManyThreadsAndAViewTakingChangesMeanwhileAgree) {
  constexpr int kWriters = 8;
  constexpr int kRowsEach = 500;
  ItemList list;
  std::atomic<int> told{0};
  list.Listen([&told] { ++told; });
  std::atomic<bool> writing{true};
  // The view's copy, kept as a view keeps it: in the end it is the list.
  std::vector<Item> shown;
  const auto take = [&] {
    ItemList::Changes changes = list.TakeChanges();
    EXPECT_FALSE(changes.cleared);
    for (auto& [row, item] : changes.edited) {
      ASSERT_LT(row, static_cast<int>(shown.size()));
      shown[row] = std::move(item);
    }
    std::ranges::move(changes.appended, std::back_inserter(shown));
  };
  std::thread view([&] {
    while (writing) {
      take();
    }
  });
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&list, w] {
      for (int n = 0; n < kRowsEach; ++n) {
        const int row = list.Append(Listed(w * kRowsEach + n));
        list.SetTicked(row, true);
        list.SetVerdict(row, Listed(w * kRowsEach + n).link, Of(VerdictKind::kNormal));
      }
    });
  }
  for (std::thread& writer : writers) {
    writer.join();
  }
  writing = false;
  view.join();
  take();
  ASSERT_EQ(shown.size(), std::size_t{kWriters * kRowsEach});
  const std::vector<Item> listed = list.Snapshot();
  for (std::size_t row = 0; row < shown.size(); ++row) {
    EXPECT_EQ(shown[row].link, listed[row].link);
    EXPECT_TRUE(shown[row].ticked);
    EXPECT_EQ(shown[row].verdict.kind, VerdictKind::kNormal);
  }
  EXPECT_GE(told, 1);
}

}  // namespace
}  // namespace quorvane
