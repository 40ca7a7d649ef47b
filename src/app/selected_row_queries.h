#pragma once

#include "app/session.h"
#include "check/row_check.h"

namespace quorvane {

// 单个查询: checks the list's row `row` (0-based; the one selected) on a worker of its own,
// whatever its verdict, and returns at once, having said "正在查询：<title>..." in the status
// line; `done` is told the verdict when it is in the list (on the check's thread), for the
// front end to say. The check counts in the tally like any other, so a run going on meanwhile
// counts it and waits for it; the history keeps it as a single query of its own, under the
// list's source. Nothing happens for a row not in the list.
void QuerySelectedRow(Session& context, int row, SingleQueryDone done = {});

// 网页查询 (UI thread): opens the item's first search result page of the list's row `row` in the
// web browser, and says so in the status line when no browser could be handed it. Nothing is
// requested, changed or counted.
void OpenSearchInBrowser(Session& context, int row);

}  // namespace quorvane
