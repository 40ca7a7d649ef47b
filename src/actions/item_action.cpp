#include "actions/item_action.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "catalogue/on_sale_page.h"
#include "net/page_exchange.h"
#include "text/text_ops.h"

namespace quorvane {
namespace {

// The token, the fixed fields, one selectedIds per id in order and the event field of `kind`.
// The token is encoded, so that no byte of it can end its field or start another; the ids, the
// last bytes of links the list shows, go as they are.
std::string ItemActionBody(std::string_view token, std::span<const std::string> ids,
                           ItemActionKind kind) {
  std::string body = "_tb_token_=";
  body += PercentEncode(token);
  body += "&page=1&orderField=0&orderBy=1&action=ViewPersonalSaleItemAction";
  for (const std::string& id : ids) {
    body += "&selectedIds=";
    body += id;
  }
  body += kind == ActionOffShelf ? "&event_submit_do_off_shelf=1" : "&event_submit_do_delete=1";
  return body;
}

}  // namespace

Result<ActionResult> PostItemAction(HttpClient& http, ItemActionKind kind,
                                    std::vector<std::string> ids, std::string_view token) {
  if (token.empty()) {
    return Failure{Failure::Kind::kNoToken, "no form token to post with"};
  }
  const std::string address = OnSalePageAddress(http.Hosts());
  ActionResult result;
  do {
    const auto batch_end =
        ids.begin() + static_cast<std::ptrdiff_t>(std::min(ids.size(), MaxIdsPerRequest));
    const std::vector<std::string> batch(std::make_move_iterator(ids.begin()),
                                         std::make_move_iterator(batch_end));
    ids.erase(ids.begin(), batch_end);
    // A redirect is not followed: the post would go again, token and session with it, to
    // wherever it points, and an expired session's way to the login page would pass for done.
    const std::string body = ItemActionBody(token, batch, kind);
    const Result<HttpReply> reply = ExchangePage(http, {.url = address,
                                                        .method = "POST",
                                                        .body = body,
                                                        .redirects = Redirects::kDoNotFollow,
                                                        .origin = OriginRule::kAnyOrigin,
                                                        .statuses = StatusRule::kSuccess,
                                                        .what = "the item action"});
    ++result.posts;
    if (!reply) {
      ++result.failed_posts;
    } else {
      result.done_ids.insert(result.done_ids.end(), batch.begin(), batch.end());
    }
  } while (!ids.empty());
  return result;
}

}  // namespace quorvane
