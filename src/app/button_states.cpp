#include "app/button_states.h"

#include <utility>

namespace quorvane {

bool CanAct(const Session& context, Button button) {
  const bool listing = context.listing_running;
  const bool running = context.query_run_running;
  switch (button) {
    case Button::kLogin:
      return true;
    case Button::kListing:
    case Button::kQueryRun:
      return !listing && !running;
    case Button::kDelist:
      return !listing && !running && !context.delisting;
    case Button::kDelete:
      return !listing && !running && !context.deleting;
  }
  return true;
}

void ShowButtons(Session& context) {
  if (context.window_controls != nullptr) {
    context.window_controls->RefreshButtons(
        [&context](Button button) { return CanAct(context, button); });
  }
}

void KnowSellerAccount(Session& context, std::string account) {
  if (account.empty()) {
    return;
  }
  if (context.window_controls != nullptr) {
    context.window_controls->ShowAccount(account);
  }
  context.seller_account.Set(std::move(account));
}

}  // namespace quorvane
