#include "catalogue/page_loop.h"

#include <set>

#include "app/status_line.h"
#include "catalogue/asked_page.h"
#include "text/gbk_literal.h"

namespace quorvane {
namespace {

inline const GbkLiteral kFetchingPage{"正在获取第"};
inline const GbkLiteral kPageSuffix{"页！"};

}  // namespace

CollectedPages CollectPages(Window& window, HttpClient& http, const ListingSource& source) {
  CollectedPages pages;
  std::set<ListedItem> held;
  for (int page = 1; page <= kMaxListingPages; ++page) {
    const std::string url = source.page_url(page);
    StatusLine(window, kFetchingPage.gbk() + std::to_string(page) + kPageSuffix.gbk());
    const HttpReply reply = http.Exchange(url);
    if (!IsTheAskedPage(url, reply)) {
      pages.failed_page = page;
      pages.failed_reply = reply;
      break;
    }
    ListingPage read = source.read_page(reply.body);
    if (!read.recognised) {
      pages.failed_page = page;
      pages.failed_reply = reply;
      break;
    }
    bool adds_an_item = false;
    for (ListedItem& item : source.items(read.block)) {
      adds_an_item = held.insert(std::move(item)).second || adds_an_item;
    }
    if (!adds_an_item) {
      break;
    }
    pages.text += read.block;
    if (!read.next) {
      break;
    }
  }
  return pages;
}

}  // namespace quorvane
