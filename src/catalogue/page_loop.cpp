#include "catalogue/page_loop.h"

#include <set>

#include "app/status_line.h"
#include "net/curl_url.h"
#include "net/gbk_literal.h"
#include "net/http_request.h"
#include "net/url_origin.h"

namespace quorvane {
namespace {

inline const GbkLiteral kFetchingPage{"正在获取第"};
inline const GbkLiteral kPageSuffix{"页！"};

// The same host and port, moved from plain http to https on their default ports.
bool IsHttpsUpgrade(std::string_view asked, std::string_view answered) {
  constexpr std::string_view kHttp = "http://";
  constexpr std::string_view kHttpDefault = ":80";
  const std::string from = UrlOrigin(asked);
  if (!from.starts_with(kHttp) || !from.ends_with(kHttpDefault))
    return false;
  const std::string_view host =
      std::string_view(from).substr(kHttp.size(), from.size() - kHttp.size() - kHttpDefault.size());
  return UrlOrigin(answered) == "https://" + std::string(host) + ":443";
}

bool IsTheAskedPage(std::string_view url, const HttpReply& reply) {
  if (reply.transport_failed || reply.status != 200)
    return false;
  // A typed shop address may have no scheme: its origin is that of the address the engine used.
  const std::string asked = CurlUrl(url);
  return SameOrigin(asked, reply.final_url) || IsHttpsUpgrade(asked, reply.final_url);
}

}  // namespace

CollectedPages CollectPages(Window& window, const ListingSource& source) {
  CollectedPages pages;
  std::set<ListedItem> held;
  for (int page = 1; page <= kMaxListingPages; ++page) {
    const std::string url = source.page_url(page);
    StatusLine(window, kFetchingPage.gbk() + std::to_string(page) + kPageSuffix.gbk());
    const HttpReply reply = HttpExchange(url);
    if (!IsTheAskedPage(url, reply)) {
      pages.failed_page = page;
      break;
    }
    ListingPage read = source.read_page(reply.body);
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
