#include "catalogue/listing_end.h"

#include <algorithm>
#include <span>
#include <utility>

#include "catalogue/page_loop.h"

namespace quorvane {
namespace {

std::vector<Item> NumberedItems(std::span<const ListedItem> listed) {
  std::vector<Item> items;
  items.reserve(listed.size());
  for (const ListedItem& item : listed) {
    items.push_back(MakeItem(std::to_string(items.size() + 1), item.title, item.price, item.link));
  }
  return items;
}

}  // namespace

Listing EndListing(const CollectedPages& pages, bool shop_pages, std::string source) {
  // The page that reached the bound may hold more items than it.
  const std::span<const ListedItem> kept =
      std::span(pages.items)
          .first(std::min(pages.items.size(), static_cast<std::size_t>(kMaxListingItems)));
  Listing listing;
  listing.items = NumberedItems(kept);
  listing.source = std::move(source);
  listing.account = pages.account;
  listing.shop_pages = shop_pages;
  listing.incomplete = static_cast<int>(
      std::ranges::count_if(kept, [](const ListedItem& item) { return !item.Complete(); }));
  listing.failed_page = pages.failed_page;
  if (pages.failed_page != 0) {
    listing.failure = pages.failure;
  }
  if (pages.bound == ListingBound::kPages) {
    listing.page_bound = kMaxListingPages;
  } else if (pages.bound == ListingBound::kItems) {
    listing.item_bound = kMaxListingItems;
  }
  return listing;
}

}  // namespace quorvane
