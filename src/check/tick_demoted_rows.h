#pragma once

#include "items/item_list.h"

namespace quorvane {

// 选中被降权宝贝: ticks exactly the demoted rows and unticks every other row, the failed ones
// among them: an item whose search could not be read is not known to be demoted.
void TickDemotedRows(ItemList& items);

}  // namespace quorvane
