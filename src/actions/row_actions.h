#pragma once

#include "app/app_context.h"
#include "app/item_table.h"

namespace quorvane {

// True as soon as one row of the list is ticked.
bool AnyRowTicked(ItemTable& list);

// 删除选中宝贝 and 下架选中宝贝: the ticked rows' items of `list` deleted (after the user agrees)
// or taken off the shelf, with a fresh token; nothing is posted without one. The question is
// asked here; the token and the posts are the work of a worker, which reads the ticks once the
// token has come and enables the button again when it is done. UI thread; `list` outlives the
// worker.
void DeleteTickedRows(AppContext& context, ItemTable& list);
void DelistTickedRows(AppContext& context, ItemTable& list);

// 删除宝贝 and 下架宝贝 of the popup menu: the selected row's item, with the token held (fetched
// first when none is), on a worker. No question, no button; the same closing message as the bulk
// commands, so a failed post or a missing token does not pass for nothing having happened.
// Nothing at all without a selected row. UI thread.
void DeleteSelectedRow(AppContext& context, ItemTable& list);
void DelistSelectedRow(AppContext& context, ItemTable& list);

}  // namespace quorvane
