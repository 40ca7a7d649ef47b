#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "catalogue/on_sale_page.h"
#include "catalogue/shop_page.h"

namespace {

// Every row comes from the page: no cell longer than it, and the link cut out of it as it stands.
void CheckItems(std::string_view page, const std::vector<quorvane::ListedItem>& items) {
  if (items.size() > page.size())
    std::abort();
  for (const quorvane::ListedItem& item : items) {
    if (item.title.size() > page.size() || item.price.size() > page.size() ||
        page.find(item.link) == std::string_view::npos)
      std::abort();
  }
}

}  // namespace

// Any page as a shop page and as an on-sale page, and as the joined blocks of either listing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view page(reinterpret_cast<const char*>(data), size);

  const quorvane::ListingPage shop = quorvane::ReadShopPage(page);
  if (shop.block.size() > page.size() || page.find(shop.block) == std::string_view::npos)
    std::abort();
  CheckItems(page, quorvane::ShopItems(page));
  CheckItems(page, quorvane::ShopItems(shop.block));

  const quorvane::ListingPage on_sale = quorvane::ReadOnSalePage(page);
  if (on_sale.block.size() > page.size() || page.find(on_sale.block) == std::string_view::npos)
    std::abort();
  CheckItems(page, quorvane::OnSaleItems(page));
  CheckItems(page, quorvane::OnSaleItems(on_sale.block));
  return 0;
}
