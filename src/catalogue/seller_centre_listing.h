#pragma once

#include "app/app_context.h"

namespace quorvane {

// The worker that lists the seller's items on sale from the seller centre. It relies on the
// login's cookies alone: without them the pages carry no items and the listing finds none.
void SellerCentreListing(AppContext& context);

}  // namespace quorvane
