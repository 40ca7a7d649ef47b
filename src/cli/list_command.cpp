#include "cli/list_command.h"

#include "catalogue/start_listing.h"
#include "cli/exit_status.h"
#include "cli/list_output.h"
#include "cli/seller_login.h"
#include "settings/settings_keys.h"
#include "text/gbk_codec.h"

namespace quorvane {

int LogInForListing(CliSession& session, const CliOptions& options) {
  return options.seller_centre ? LogInSeller(session, options) : kExitDone;
}

int ListItems(CliSession& session, const CliOptions& options) {
  ConsoleWindow& window = session.window;
  // For the seller centre the address box holds the remembered address, as in the window, so
  // that the listing writes it back unchanged.
  window.SetText(EditBox::kShopAddress,
                 options.seller_centre
                     ? session.settings.ReadSetting(kSettingsSection, kShopAddressKey)
                     : Utf8ToGbk(options.shop.value_or("")));
  window.SelectShopSource(!options.seller_centre);
  StartListing(session.context);
  session.context.workers.WaitUntilIdle();
  return session.context.listing_failed_page == 0 ? kExitDone : kExitFailed;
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
