/*
 * Moves the session into a web login, fresh or remembered, and out again, keeping the web_session
 * flag in step and reporting cookies that were left out.
 */
#include "app/session_web_login.h"

#include <optional>
#include <string>

#include "account/web_session.h"
#include "app/status_line.h"
#include "settings/session_file.h"
#include "text/gbk_codec.h"
#include "texts/account_texts.h"

namespace quorvane {
namespace {

void SayLeftOut(Session& context, int left_out) {
  if (left_out > 0) {
    StatusLine(context.window, Utf8ToGbk(CookiesLeftOutText(left_out)));
  }
}

}  // namespace

void AdoptWebSession(Session& context, const std::vector<WebCookie>& cookies) {
  const WebSessionTaken taken = TakeWebSession(context.http, context.vault, cookies);
  SayLeftOut(context, taken.left_out);
  context.web_session = true;
  context.seller_token.Forget();
  StatusLine(context.window, Utf8ToGbk(AccountTextOf(AccountText::kWebLoggedIn)));
  // Said last, since each status text replaces the whole one before it.
  if (!taken.remembered) {
    StatusLine(context.window, Utf8ToGbk(AccountTextOf(AccountText::kWebSessionNotRemembered)));
  }
}

bool RestoreRememberedSession(Session& context) {
  const std::optional<int> left_out = TakeRememberedSession(context.http, context.vault);
  // The optional itself is tested, not its number: 0 is a session restored with no cookie left
  // out, while an empty one leaves web_session as it was.
  if (!left_out) {
    return false;
  }
  SayLeftOut(context, *left_out);
  context.web_session = true;
  return true;
}

void ForgetWebSession(Session& context) {
  ForgetRememberedSession();
  context.web_session = false;
}

}  // namespace quorvane
