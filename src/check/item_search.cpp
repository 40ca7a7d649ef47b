#include "check/item_search.h"

#include <string>

#include "check/item_mark.h"
#include "check/search_url.h"
#include "net/gbk_literal.h"
#include "net/http_request.h"
#include "net/text_ops.h"

namespace quorvane {
namespace {

constexpr int kMaxPages = 7;
constexpr int kResultsPerPage = 40;
inline const GbkLiteral kNextPageMarker{"><span>下一页</span>"};

// A marker at the very first byte is not the pager: the pager stands behind the results.
bool OffersNextPage(std::string_view page) {
  const std::size_t at = FindMarker(page, kNextPageMarker);
  return at != std::string_view::npos && at > 0;
}

}  // namespace

SearchVerdict SearchForItem(std::string_view title, std::string_view price, std::string_view link) {
  std::string collected;
  bool transport_failed = false;
  for (int page = 0; page < kMaxPages; ++page) {
    HttpReply reply = HttpExchange(SearchUrl(title, price, page * kResultsPerPage));
    if (reply.transport_failed) {
      // What arrived of a broken reply is not a page; like an empty page it ends the paging.
      transport_failed = true;
      break;
    }
    collected += reply.body;
    if (!OffersNextPage(reply.body)) {
      break;
    }
  }
  const std::string_view mark = ItemMark(link);
  // No link, no mark: any result at all counts as finding the item.
  const bool found = mark.empty() ? !collected.empty() : ContainsMarker(collected, mark);
  if (found) {
    return SearchVerdict::kFound;
  }
  return transport_failed ? SearchVerdict::kUnreadable : SearchVerdict::kNotFound;
}

}  // namespace quorvane
