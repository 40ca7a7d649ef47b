#pragma once

#include "app/app_context.h"

namespace quorvane {

// The worker that lists a shop from its public pages, at the address in 编辑框1 as it reads
// when the worker starts. All pages are read before the first row is written.
void ShopListing(AppContext& context);

}  // namespace quorvane
