#include "catalogue/fetch_listing.h"

#include <string>

#include "catalogue/listing_end.h"
#include "catalogue/on_sale_page.h"
#include "catalogue/page_loop.h"
#include "catalogue/shop_page.h"

namespace quorvane {

Result<Listing> FetchListing(HttpClient& http, const ListingRequest& request,
                             ListingProgress& progress) {
  if (!request.shop_pages) {
    const CollectedPages pages =
        CollectPages(http, progress,
                     {[&http](int page) { return OnSalePageUrl(http.Hosts(), page); },
                      &ReadOnSalePage, "on-sale page"});
    return EndListing(pages, false, pages.account.empty() ? request.seller_account : pages.account);
  }
  if (request.shop_address.empty()) {
    return Failure{Failure::Kind::kRefusedInput, "no shop address to list"};
  }
  const std::string base = ShopBaseAddress(request.shop_address);
  const CollectedPages pages = CollectPages(
      http, progress,
      {[&base](int page) { return ShopPageUrl(base, page); }, &ReadShopPage, "shop page"});
  return EndListing(pages, true, request.shop_address);
}

}  // namespace quorvane
