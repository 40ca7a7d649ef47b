/*
 * Refreshes the session's form token and sorts a failed fetch into the kinds its callers tell
 * apart, which ReportNoToken then uses to decide whether to speak.
 */
#include "app/session_token.h"

#include "actions/seller_token.h"
#include "app/refused_session.h"
#include "app/status_line.h"
#include "text/gbk_codec.h"
#include "texts/action_texts.h"

namespace quorvane {

Result<std::string> FetchHeldToken(Session& context) {
  Result<std::string> token = FetchSellerToken(context.http);
  // A failed fetch stores the empty text, so the token of an earlier fetch is not kept past it.
  context.seller_token.Set(token ? token.value() : std::string());
  if (token) {
    return token;
  }
  // Asked before the kWrongHost case below: a refused session would otherwise come out as
  // kNoToken, and ReportNoToken would then replace its message.
  if (ReportRefusedSession(context, token.error())) {
    return Failure{Failure::Kind::kLoggedOut, "the marketplace no longer takes the web session"};
  }
  if (token.error().kind == Failure::Kind::kWrongHost) {
    return Failure{Failure::Kind::kNoToken, "the on-sale page holds no form token"};
  }
  return token.error();
}

std::string HeldSellerToken(Session& context) {
  return context.seller_token.Get();
}

void ReportNoToken(Session& context, const Failure& failure) {
  if (failure.kind != Failure::Kind::kLoggedOut) {
    StatusLine(context.window, Utf8ToGbk(ActionTextOf(ActionText::kNoToken)));
  }
}

}  // namespace quorvane
