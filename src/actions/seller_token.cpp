#include "actions/seller_token.h"

#include <algorithm>

#include "actions/action_messages.h"
#include "app/refused_session.h"
#include "app/status_line.h"
#include "catalogue/on_sale_page.h"
#include "net/page_exchange.h"

namespace quorvane {
namespace {

// The marketplace's tokens are letters, digits, "_" and "-"; anything else in their place is not
// a token but some other page's text.
bool IsPlainToken(std::string_view token) {
  return !token.empty() && std::all_of(token.begin(), token.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
  });
}

// Why the page gave no token: the exchange's own failure, but a page from elsewhere is the
// refused web session where one is in use, and otherwise, like a page without a token, no token.
Failure NoToken(Session& context, const Failure& failure) {
  if (ReportRefusedSession(context, failure)) {
    return {Failure::Kind::kLoggedOut, "the marketplace no longer takes the web session"};
  }
  if (failure.kind == Failure::Kind::kWrongHost || failure.kind == Failure::Kind::kNotThePage) {
    return {Failure::Kind::kNoToken, "the on-sale page holds no form token"};
  }
  return failure;
}

}  // namespace

Result<std::string> FetchSellerToken(Session& context) {
  std::string token;
  // Read only from the seller centre's own page: a login page elsewhere carries a token too.
  const Result<HttpReply> reply =
      ExchangePage(context.http, {.url = OnSalePageAddress(context.http.Hosts()),
                                  .evidence =
                                      [&token](std::string_view body) {
                                        token = OnSalePageToken(body);
                                        return IsPlainToken(token);
                                      },
                                  .what = "the on-sale page"});
  if (!reply) {
    context.seller_token.Set({});
    return NoToken(context, reply.error());
  }
  context.seller_token.Set(token);
  return token;
}

std::string HeldSellerToken(Session& context) {
  return context.seller_token.Get();
}

void ReportNoToken(Session& context, const Failure& failure) {
  if (failure.kind != Failure::Kind::kLoggedOut) {
    StatusLine(context.window, kNoTokenMessage);
  }
}

}  // namespace quorvane
