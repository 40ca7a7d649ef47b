#include "catalogue/seller_centre_listing.h"

#include "catalogue/listing_end.h"
#include "catalogue/on_sale_page.h"
#include "catalogue/page_loop.h"
#include "catalogue/refused_session.h"

namespace quorvane {

void SellerCentreListing(AppContext& context) {
  const CollectedPages pages =
      CollectPages(context.window, {&OnSalePageUrl, &ReadOnSalePage, &OnSaleItems});
  EndListing(context, OnSaleItems(pages.text), pages.failed_page);
  if (pages.failed_page != 0) {
    ReportRefusedSession(context, OnSalePageUrl(pages.failed_page), pages.failed_reply);
  }
}

}  // namespace quorvane
