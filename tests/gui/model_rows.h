#pragma once

#include <vector>

#include "gui/item_table_model.h"

namespace quorvane::test {

// Appends rows numbered from 1 on and shows them to the view at once.
void AppendRows(ItemTableModel& model, int count);
// Each row's tick, first to last.
std::vector<bool> Ticks(const ItemTableModel& model);

}  // namespace quorvane::test
