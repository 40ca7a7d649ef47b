#include "actions/seller_token.h"

#include <algorithm>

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

}  // namespace

Result<std::string> FetchSellerToken(HttpClient& http) {
  std::string token;
  // Read only from the seller centre's own page: a login page elsewhere carries a token too.
  const Result<HttpReply> reply = ExchangePage(http, {.url = OnSalePageAddress(http.Hosts()),
                                                      .evidence =
                                                          [&token](std::string_view body) {
                                                            token = OnSalePageToken(body);
                                                            return IsPlainToken(token);
                                                          },
                                                      .what = "the on-sale page"});
  if (!reply) {
    if (reply.error().kind == Failure::Kind::kNotThePage) {
      return Failure{Failure::Kind::kNoToken, "the on-sale page holds no form token"};
    }
    return reply.error();
  }
  return token;
}

}  // namespace quorvane
