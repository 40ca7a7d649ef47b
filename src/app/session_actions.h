#pragma once

#include "actions/delete_question.h"
#include "app/session.h"

namespace quorvane {

// 删除选中宝贝 and 下架选中宝贝: the ticked items of the list deleted (after the seller agrees to
// the number of them) or taken off the shelf, with a fresh token; nothing is posted without one.
// The question is asked here; the token and the posts are the work of a worker, which reads the
// ticks once the token has come and enables the button again when it is done. The rows of the
// posts that were done lose their tick and show what was done; nothing runs while the button
// cannot act (a listing, a run, the same command under way). UI thread.
void DeleteTickedRows(Session& context, DeleteQuestion& question);
void DelistTickedRows(Session& context);

// 删除宝贝 and 下架宝贝 of the popup menu: the item of the list's row `row` (the selected one),
// with the token held (fetched first when none is), on a worker; the delete after the seller
// agrees, as the bulk one does. No button; the same closing message and row marks as the bulk
// commands, so a failed post or a missing token does not pass for nothing having happened.
// Nothing at all without such a row. UI thread.
void DeleteSelectedRow(Session& context, DeleteQuestion& question, int row);
void DelistSelectedRow(Session& context, int row);

}  // namespace quorvane
