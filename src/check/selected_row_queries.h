#pragma once

#include "app/app_context.h"

namespace quorvane {

// 单个查询 (UI thread): checks the selected row at once, whatever its status, and returns when the
// check is over. The check counts in the tally like any other, so a run going on meanwhile
// counts it and waits for it. Nothing happens when no row is selected.
void QuerySelectedRow(AppContext& context);

// 网页查询 (UI thread): opens the selected item's first search result page in the web browser.
// Nothing is requested, changed or counted.
void OpenSearchInBrowser(AppContext& context);

}  // namespace quorvane
