#pragma once

#include "app/app_context.h"

namespace quorvane {

// 选中被降权宝贝: ticks exactly the demoted rows and unticks every other row, the failed ones
// among them: an item whose search could not be read is not known to be demoted.
void TickDemotedRows(AppContext& context);

}  // namespace quorvane
