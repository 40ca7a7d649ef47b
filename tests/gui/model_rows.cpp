#include "model_rows.h"

#include <string>

namespace quorvane::test {

void AppendRows(ItemTableModel& model, int count) {
  for (int row = 0; row < count; ++row) {
    model.AppendRow(std::to_string(model.RowCount() + 1));
  }
  model.ShowPendingRows();
}

std::vector<bool> Ticks(const ItemTableModel& model) {
  std::vector<bool> ticks;
  for (int row = 0; row < model.RowCount(); ++row) {
    ticks.push_back(model.IsTicked(row));
  }
  return ticks;
}

}  // namespace quorvane::test
