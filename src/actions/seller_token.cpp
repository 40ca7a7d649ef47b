#include "actions/seller_token.h"

#include <algorithm>

#include "catalogue/asked_page.h"
#include "catalogue/on_sale_page.h"
#include "catalogue/refused_session.h"
#include "text/marker_search.h"

namespace quorvane {
namespace {

// The marketplace's tokens are letters, digits, "_" and "-"; anything else in their place is not
// a token but some other page's text.
bool IsPlainToken(std::string_view token) {
  return std::all_of(token.begin(), token.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
  });
}

}  // namespace

bool FetchSellerToken(AppContext& context) {
  const std::string address = OnSalePageAddress(context.http.Hosts());
  const HttpReply reply = context.http.Exchange(address);
  // Read the way a listing reads the same page: a login page elsewhere carries a token too.
  const bool seller_centres_page = IsTheAskedPage(address, reply);
  const std::string token = seller_centres_page
                                ? TextBetween(reply.body, "_tb_token_' type='hidden' value='", "'")
                                : std::string();
  context.seller_token = IsPlainToken(token) ? token : std::string();
  return !seller_centres_page && ReportRefusedSession(context, address, reply);
}

}  // namespace quorvane
