#include "catalogue/listing_end.h"

#include <string>

#include "app/status_line.h"
#include "text/gbk_literal.h"

namespace quorvane {
namespace {

inline const GbkLiteral kFound{"共找到："};
inline const GbkLiteral kFoundSuffix{"个宝贝！"};
inline const GbkLiteral kFailedPage{"（第"};
inline const GbkLiteral kFailedPageSuffix{"页获取失败）"};

void AppendRows(ItemList& list, const std::vector<ListedItem>& listed) {
  std::vector<Item> items;
  items.reserve(listed.size());
  for (const ListedItem& item : listed) {
    Item& row = items.emplace_back();
    row.number = std::to_string(items.size());
    row.title = item.title;
    row.price = item.price;
    row.link = item.link;
  }
  list.Append(std::move(items));
}

}  // namespace

void EndListing(AppContext& context, const std::vector<ListedItem>& items, int failed_page) {
  Window& window = context.window;
  AppendRows(context.items, items);
  std::string message = kFound.gbk() + std::to_string(context.items.Count()) + kFoundSuffix.gbk();
  if (failed_page != 0) {
    message += kFailedPage.gbk() + std::to_string(failed_page) + kFailedPageSuffix.gbk();
  }
  StatusLine(window, message);
  context.listing_failed_page = failed_page;
  context.listing_running = false;
  window.SetEnabled(Button::kListing, true);
}

}  // namespace quorvane
