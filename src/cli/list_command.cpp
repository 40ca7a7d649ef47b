#include "cli/list_command.h"

#include <optional>

#include "app/start_listing.h"
#include "cli/exit_status.h"
#include "cli/list_output.h"
#include "cli/seller_login.h"
#include "settings/settings_keys.h"
#include "text/gbk_codec.h"
#include "texts/failure_text.h"

namespace quorvane {

int LogInForListing(CliSession& session, const CliOptions& options) {
  return options.seller_centre ? LogInSeller(session, options) : kExitDone;
}

int ListItems(CliSession& session, const CliOptions& options) {
  // For the seller centre the address is the remembered one, as the window's box holds it, so
  // that the listing writes it back unchanged.
  ListingRequest request{options.seller_centre
                             ? session.settings.ReadSetting(kSettingsSection, kShopAddressKey)
                             : Utf8ToGbk(options.shop.value_or("")),
                         !options.seller_centre};
  std::optional<ListingOutcome> ended;
  const bool started = StartListing(session.context, std::move(request),
                                    std::make_shared<WindowListingProgress>(
                                        session.window, session.context.items, &ListingClosingLine),
                                    [&ended](const ListingOutcome& outcome) { ended = outcome; });
  session.context.workers.WaitUntilIdle();
  if (!started) {
    return kExitDone;  // no address: nothing to list, and nothing failed
  }
  // A listing that could not read every item whole is no whole listing either.
  return ended && ended->Whole() ? kExitDone : kExitFailed;
}

int RunList(CliSession& session, const CliOptions& options) {
  if (const int output = CheckListOutput(options); output != kExitDone) {
    return output;
  }
  if (const int login = LogInForListing(session, options); login != kExitDone) {
    return login;
  }
  const int listed = ListItems(session, options);
  const int written = WriteList(session, options, listed == kExitDone);
  return listed != kExitDone ? listed : written;
}

}  // namespace quorvane
