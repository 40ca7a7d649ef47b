#pragma once

#include <vector>

#include "gui/item_table_model.h"

namespace quorvane::test {

// Appends rows numbered from 1 on to the list the model shows, and shows them to the view at once.
void AppendRows(ItemList& list, ItemTableModel& model, int count);
// Each row's tick, first to last, as the list holds it (and the model shows it).
std::vector<bool> Ticks(const ItemList& list, const ItemTableModel& model);

}  // namespace quorvane::test
