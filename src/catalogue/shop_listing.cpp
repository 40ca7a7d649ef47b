#include "catalogue/shop_listing.h"

#include "catalogue/listing_end.h"
#include "catalogue/page_loop.h"
#include "catalogue/shop_page.h"

namespace quorvane {

void ShopListing(AppContext& context) {
  const std::string base = ShopBaseAddress(context.window.Text(EditBox::kShopAddress));
  const CollectedPages pages = CollectPages(
      context.window, context.http,
      {[&base](int page) { return ShopPageUrl(base, page); }, &ReadShopPage, &ShopItems});
  EndListing(context, ShopItems(pages.text), pages.failed_page);
}

}  // namespace quorvane
