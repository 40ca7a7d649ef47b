#pragma once

#include "app/app_context.h"

namespace quorvane {

// 选中被降权宝贝 (UI thread): ticks exactly the rows showing "已降权或屏蔽" and unticks every other
// row, "查询失败" among them: an item whose search could not be read is not known to be demoted.
void TickDemotedRows(AppContext& context);

}  // namespace quorvane
