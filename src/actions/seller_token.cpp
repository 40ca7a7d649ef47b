#include "actions/seller_token.h"

#include <algorithm>

#include "actions/action_messages.h"
#include "app/status_line.h"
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

Failure NoToken(Session& context, std::string_view address, const HttpReply& reply) {
  if (reply.transport_failed) {
    return {Failure::Kind::kTransport, "the on-sale page did not arrive whole"};
  }
  if (reply.status != 200) {
    return {Failure::Kind::kStatus,
            "the on-sale page was answered with status " + std::to_string(reply.status)};
  }
  if (ReportRefusedSession(context, address, reply)) {
    return {Failure::Kind::kLoggedOut, "the marketplace no longer takes the web session"};
  }
  return {Failure::Kind::kNoToken, "the on-sale page holds no form token"};
}

}  // namespace

Result<std::string> FetchSellerToken(Session& context) {
  const std::string address = OnSalePageAddress(context.http.Hosts());
  const HttpReply reply = context.http.Exchange(address);
  // Read the way a listing reads the same page: a login page elsewhere carries a token too.
  std::string token = IsTheAskedPage(address, reply)
                          ? TextBetween(reply.body, "_tb_token_' type='hidden' value='", "'")
                          : std::string();
  if (!IsPlainToken(token)) {
    token.clear();
  }
  context.seller_token.Set(token);
  if (token.empty()) {
    return NoToken(context, address, reply);
  }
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
