#pragma once

#include <vector>

#include "app/app_context.h"
#include "catalogue/listed_item.h"

namespace quorvane {

// How both listings end: one row per item, numbered from 1, the count in the status line (with
// the page that failed, if one did, which the context keeps too), the listing marked as over
// and its button enabled again.
void EndListing(AppContext& context, const std::vector<ListedItem>& items, int failed_page);

}  // namespace quorvane
