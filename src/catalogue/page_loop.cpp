#include "catalogue/page_loop.h"

#include "app/status_line.h"
#include "net/gbk_literal.h"
#include "net/http_request.h"

namespace quorvane {
namespace {

inline const GbkLiteral kFetchingPage{"正在获取第"};
inline const GbkLiteral kPageSuffix{"页！"};

}  // namespace

CollectedPages CollectPages(Window& window, const std::function<std::string(int page)>& page_url,
                            ListingPage (*read_page)(std::string_view page)) {
  CollectedPages pages;
  for (int page = 1; page <= kMaxListingPages; ++page) {
    const std::string url = page_url(page);
    StatusLine(window, kFetchingPage.gbk() + std::to_string(page) + kPageSuffix.gbk());
    const HttpReply reply = HttpExchange(url);
    if (reply.transport_failed) {
      pages.failed_page = page;
      break;
    }
    ListingPage read = read_page(reply.body);
    pages.text += read.block;
    if (!read.next) {
      break;
    }
  }
  return pages;
}

}  // namespace quorvane
