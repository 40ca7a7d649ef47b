#include "catalogue/seller_centre_listing.h"

#include "catalogue/listing_end.h"
#include "catalogue/on_sale_page.h"
#include "catalogue/page_loop.h"
#include "catalogue/refused_session.h"

namespace quorvane {

void SellerCentreListing(AppContext& context) {
  const CollectedPages pages =
      CollectPages(context.window, context.http,
                   {[&context](int page) { return OnSalePageUrl(context.http.Hosts(), page); },
                    &ReadOnSalePage, &OnSaleItems});
  EndListing(context, OnSaleItems(pages.text), pages.failed_page);
  if (pages.failed_page != 0) {
    ReportRefusedSession(context, OnSalePageUrl(context.http.Hosts(), pages.failed_page),
                         pages.failed_reply);
  }
}

}  // namespace quorvane
