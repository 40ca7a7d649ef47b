#include "app/start_listing.h"

#include <utility>

#include "app/button_states.h"
#include "app/refused_session.h"
#include "app/settings_write_said.h"
#include "catalogue/fetch_listing.h"
#include "settings/settings_keys.h"
#include "text/gbk_codec.h"
#include "texts/listing_texts.h"

namespace quorvane {
namespace {

// Claims the listing for this start. Our flag goes up before the query run's is looked at, so a
// query run start that raises its own flag before looking at ours can never run alongside us.
bool ClaimListing(Session& context) {
  bool idle = false;
  if (!context.listing_running.compare_exchange_strong(idle, true)) {
    return false;
  }
  if (context.query_run_running) {
    context.listing_running = false;
    return false;
  }
  return true;
}

// The seller account the seller centre's items are of when its pages name none: the one the
// session is logged in as, else the one remembered.
std::string KnownSellerAccount(const Session& context) {
  std::string account = context.seller_account.Get();
  return account.empty() ? context.settings.ReadSetting(kSettingsSection, kUserNameKey) : account;
}

}  // namespace

std::optional<ListingOutcome> ListInto(Session& context, const ListingRequest& request,
                                       WindowListingProgress& progress) {
  Result<Listing> listed = FetchListing(context.http, request, progress);
  if (!listed) {
    return std::nullopt;
  }
  Listing& listing = listed.value();
  // Known before the listing ends, so that a run started at its end is already the seller's.
  KnowSellerAccount(context, listing.account);
  const int rows = progress.Add(std::move(listing.items), std::move(listing.source));
  const ListingOutcome outcome = listing.Outcome(rows);
  progress.End(outcome);
  if (!listing.shop_pages && listing.failure) {
    ReportRefusedSession(context, *listing.failure);
  }
  return outcome;
}

bool StartListing(Session& context, ListingRequest request,
                  std::shared_ptr<WindowListingProgress> progress, ListingEnded ended) {
  if (!ClaimListing(context)) {
    return false;
  }
  // Both in one write, as both change at the start of every listing.
  SaidIfNotWritten(context.window, Utf8ToGbk(ListingNotRememberedText()),
                   context.settings.WriteSettings(
                       kSettingsSection, {{kShopAddressKey, request.shop_address},
                                          {kShopSourceKey, request.shop_pages ? "1" : "0"}}));
  if (request.shop_pages) {
    if (request.shop_address.empty()) {
      context.listing_running = false;
      return false;
    }
    ShowButtons(context);
    progress->Clear();
    progress->Starting(true);
  } else {
    request.seller_account = KnownSellerAccount(context);
    ShowButtons(context);
    progress->Starting(false);
    progress->Clear();
  }
  context.workers.Start([&context, request = std::move(request), progress = std::move(progress),
                         ended = std::move(ended)] {
    const std::optional<ListingOutcome> outcome = ListInto(context, request, *progress);
    if (outcome && ended) {
      ended(*outcome);
    }
    context.listing_running = false;
    ShowButtons(context);
  });
  return true;
}

}  // namespace quorvane
