#pragma once

#include "app/session.h"

namespace quorvane {

// 单个查询: checks the list's row `row` (0-based; the one selected) on a worker of its own,
// whatever its verdict, and returns at once. The check counts in the tally like any other, so a
// run going on meanwhile counts it and waits for it. Nothing happens for a row not in the list.
void QuerySelectedRow(Session& context, int row);

// 网页查询 (UI thread): opens the item's first search result page of the list's row `row` in the
// web browser. Nothing is requested, changed or counted.
void OpenSearchInBrowser(Session& context, int row);

}  // namespace quorvane
