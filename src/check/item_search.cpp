#include "check/item_search.h"

#include <algorithm>
#include <string>
#include <vector>

#include "check/item_mark.h"
#include "check/plain_price.h"
#include "check/search_place.h"
#include "check/search_url.h"
#include "items/item_number.h"
#include "net/page_exchange.h"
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
inline const GbkLiteral kNothingFound{"没有找到与"};

// A marker at the very first byte is not the pager: the pager stands behind the results.
bool OffersNextPage(std::string_view page) {
  const std::size_t at = FindMarker(page, kNextPageMarker);
  return at != std::string_view::npos && at > 0;
}

// A result page shows what was asked: it lists results (a link that names an item) or it is the
// search's own page for a search that found nothing; and it is whole-size. Anything else, however
// big (a verification page, a page whose results a script would fetch), is no answer.
bool IsResultPage(std::string_view page, const std::vector<std::string>& links) {
  const bool lists_results =
      std::ranges::any_of(links, [](const std::string& link) { return !ItemNumber(link).empty(); });
  return page.size() >= kWholePageBytes && (lists_results || ContainsMarker(page, kNothingFound));
}

}  // namespace

Verdict CheckItem(HttpClient& http, const Item& item, const SearchPause& pause) {
  Verdict verdict;
  const std::string plain_price = PlainPrice(item.price);
  const std::string mark = ItemMark(item.market_number);
  if (plain_price.empty() || mark.empty()) {
    verdict.kind = VerdictKind::kFailed;
    verdict.failure = Failure{Failure::Kind::kRefusedInput, plain_price.empty()
                                                                ? "the price is no plain number"
                                                                : "the link holds no item number"};
    verdict.checked_at = std::chrono::system_clock::now();
    return verdict;
  }
  for (int page = 0; page < kMaxPages; ++page) {
    const std::string url =
        SearchUrl(http.Hosts().search, item.title, plain_price, page * kResultsPerPage);
    std::vector<std::string> links;
    const Result<HttpReply> result = ExchangePage(
        http,
        {.url = url,
         .reask = {.requests = kRequestsPerPage, .pause = kSuspectPagePause, .throttling = true},
         .evidence =
             [&links](std::string_view body) {
               links = ResultLinks(body);
               return IsResultPage(body, links);
             },
         .what = "the search page"},
        pause);
    if (!result) {
      // Whether more pages would have come is not known: paging ends here.
      verdict.failure = result.error();
      break;
    }
    const std::string& answer = result->body;
    ++verdict.pages_read;
    if (!verdict.rank && PageHoldsMark(answer, mark)) {
      // The place is 0 where the page names the item but not in a link it counts.
      verdict.rank = SearchRank{page + 1, SearchPlace(links, item.market_number).value_or(0)};
    }
    if (verdict.rank) {
      // No later page can change the verdict or the rank: none is asked for.
      break;
    }
    if (!OffersNextPage(answer)) {
      break;
    }
  }
  if (verdict.rank) {
    verdict.kind = VerdictKind::kNormal;
    verdict.failure.reset();
  } else {
    verdict.kind = verdict.failure ? VerdictKind::kFailed : VerdictKind::kDemoted;
  }
  verdict.checked_at = std::chrono::system_clock::now();
  return verdict;
}

}  // namespace quorvane
