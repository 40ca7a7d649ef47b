#pragma once

#include "app/app_context.h"

namespace quorvane {

// 开始获取 and Enter in 编辑框1: remembers the address and the source, empties the list and
// starts the listing worker of the chosen source. Does nothing at all while a listing or a query
// run is in progress, since a second worker would mix its rows into the first one's. UI thread.
void StartListing(AppContext& context);

}  // namespace quorvane
