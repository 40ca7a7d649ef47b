#include "model_rows.h"

#include <gtest/gtest.h>

#include <string>

#include "listed_row.h"

namespace quorvane::test {

void AppendRows(ItemList& list, ItemTableModel& model, int count) {
  for (int row = 0; row < count; ++row) {
    list.Append(ListedRow(std::to_string(list.Count() + 1)));
  }
  model.ShowPendingRows();
}

std::vector<bool> Ticks(const ItemList& list, const ItemTableModel& model) {
  std::vector<bool> ticks;
  const std::vector<Item> items = list.Snapshot();
  EXPECT_EQ(static_cast<int>(items.size()), model.RowCount());
  for (int row = 0; row < static_cast<int>(items.size()); ++row) {
    ticks.push_back(items[row].ticked);
    EXPECT_EQ(model.IsTicked(row), items[row].ticked) << row;
  }
  return ticks;
}

}  // namespace quorvane::test
