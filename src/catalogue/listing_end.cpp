#include "catalogue/listing_end.h"

#include <string>

#include "text/gbk_literal.h"

namespace quorvane {
namespace {

inline const GbkLiteral kFound{"共找到："};
inline const GbkLiteral kFoundSuffix{"个宝贝！"};
inline const GbkLiteral kFailedPage{"（第"};
inline const GbkLiteral kFailedPageSuffix{"页获取失败）"};

std::vector<Item> NumberedItems(const std::vector<ListedItem>& listed) {
  std::vector<Item> items;
  items.reserve(listed.size());
  for (const ListedItem& item : listed) {
    Item& listed_item = items.emplace_back();
    listed_item.number = std::to_string(items.size());
    listed_item.title = item.title;
    listed_item.price = item.price;
    listed_item.link = item.link;
  }
  return items;
}

}  // namespace

Result<Listing> EndListing(Session& context, ListingProgress& progress,
                           const std::vector<ListedItem>& items, const CollectedPages& pages) {
  const int rows = progress.Add(NumberedItems(items));
  std::string message = kFound.gbk() + std::to_string(rows) + kFoundSuffix.gbk();
  if (pages.failed_page != 0) {
    message += kFailedPage.gbk() + std::to_string(pages.failed_page) + kFailedPageSuffix.gbk();
  }
  progress.Status(message);
  context.listing_failed_page = pages.failed_page;
  if (pages.failed_page != 0) {
    return pages.failure;
  }
  return Listing{static_cast<int>(items.size()), rows};
}

}  // namespace quorvane
