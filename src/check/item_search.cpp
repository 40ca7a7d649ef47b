#include "check/item_search.h"

#include <string>

#include "check/item_mark.h"
#include "check/plain_price.h"
#include "check/search_url.h"
#include "net/retry_after.h"
#include "net/url_origin.h"
#include "text/gbk_literal.h"
#include "text/marker_search.h"

namespace quorvane {
namespace {

constexpr int kMaxPages = 7;
constexpr int kResultsPerPage = 40;
constexpr std::size_t kWholePageBytes = 30000;
constexpr int kRequestsPerPage = 3;
constexpr std::chrono::milliseconds kSuspectPagePause{500};
inline const GbkLiteral kNextPageMarker{"><span>下一页</span>"};

// A marker at the very first byte is not the pager: the pager stands behind the results.
bool OffersNextPage(std::string_view page) {
  const std::size_t at = FindMarker(page, kNextPageMarker);
  return at != std::string_view::npos && at > 0;
}

struct ResultPage {
  bool answer = false;
  std::string body{};
};

ResultPage ReadResultPage(HttpClient& http, const std::string& url, const SearchPause& pause) {
  for (int request = 1;; ++request) {
    HttpReply reply = http.Exchange(url);
    const bool from_search_host =
        !reply.transport_failed && SameOrigin(reply.final_url, http.Hosts().search);
    if (from_search_host && reply.status == 200 && reply.body.size() >= kWholePageBytes) {
      return {true, std::move(reply.body)};
    }
    const bool throttled = from_search_host && (reply.status == 429 || reply.status == 503);
    const bool short_page = from_search_host && reply.status == 200;
    if ((!throttled && !short_page) || request == kRequestsPerPage) {
      return {};
    }
    pause(throttled ? RetryAfterDelay(reply.retry_after, std::chrono::system_clock::now())
                    : kSuspectPagePause,
          throttled);
  }
}

}  // namespace

SearchVerdict SearchForItem(HttpClient& http, std::string_view title, std::string_view price,
                            std::string_view link, const SearchPause& pause) {
  const std::string plain_price = PlainPrice(price);
  const std::string mark = ItemMark(link);
  if (plain_price.empty() || mark.empty()) {
    return SearchVerdict::kUnreadable;
  }
  bool found = false;
  bool every_page_answered = true;
  for (int page = 0; page < kMaxPages; ++page) {
    const ResultPage result = ReadResultPage(
        http, SearchUrl(http.Hosts().search, title, plain_price, page * kResultsPerPage), pause);
    if (!result.answer) {
      // Whether more pages would have come is not known: paging ends here.
      every_page_answered = false;
      break;
    }
    found = found || PageHoldsMark(result.body, mark);
    if (!OffersNextPage(result.body)) {
      break;
    }
  }
  if (found) {
    return SearchVerdict::kFound;
  }
  return every_page_answered ? SearchVerdict::kNotFound : SearchVerdict::kUnreadable;
}

}  // namespace quorvane
