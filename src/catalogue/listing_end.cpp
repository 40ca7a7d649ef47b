#include "catalogue/listing_end.h"

#include <algorithm>
#include <span>
#include <string>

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

Result<Listing> EndListing(Session& context, ListingProgress& progress, const CollectedPages& pages,
                           bool shop_pages) {
  // The page that reached the bound may hold more items than it.
  const std::span<const ListedItem> kept =
      std::span(pages.items)
          .first(std::min(pages.items.size(), static_cast<std::size_t>(kMaxListingItems)));
  const int rows = progress.Add(NumberedItems(kept));
  const int incomplete = static_cast<int>(
      std::ranges::count_if(kept, [](const ListedItem& item) { return !item.Complete(); }));
  ListingOutcome outcome{rows, incomplete, pages.failed_page, std::nullopt, shop_pages};
  if (pages.failed_page != 0) {
    outcome.failure = pages.failure;
  }
  if (pages.bound == ListingBound::kPages) {
    outcome.page_bound = kMaxListingPages;
  } else if (pages.bound == ListingBound::kItems) {
    outcome.item_bound = kMaxListingItems;
  }
  progress.End(outcome);
  context.listing_failed_page = pages.failed_page;
  context.listing_incomplete = incomplete;
  context.listing_cut_short = pages.bound != ListingBound::kNone;
  if (pages.failed_page != 0) {
    return pages.failure;
  }
  return Listing{static_cast<int>(kept.size()), rows, incomplete};
}

}  // namespace quorvane
