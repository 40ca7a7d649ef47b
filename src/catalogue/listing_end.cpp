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

void AppendRows(ItemTable& table, const std::vector<ListedItem>& items) {
  int number = 0;
  for (const ListedItem& item : items) {
    const int row = table.AppendRow(std::to_string(++number));
    table.SetCell(row, kColumnTitle, item.title);
    table.SetCell(row, kColumnPrice, item.price);
    table.SetCell(row, kColumnLink, item.link);
  }
}

}  // namespace

void EndListing(AppContext& context, const std::vector<ListedItem>& items, int failed_page) {
  Window& window = context.window;
  AppendRows(window.Table(), items);
  std::string message =
      kFound.gbk() + std::to_string(window.Table().RowCount()) + kFoundSuffix.gbk();
  if (failed_page != 0) {
    message += kFailedPage.gbk() + std::to_string(failed_page) + kFailedPageSuffix.gbk();
  }
  StatusLine(window, message);
  context.listing_failed_page = failed_page;
  context.listing_running = false;
  window.SetEnabled(Button::kListing, true);
}

}  // namespace quorvane
