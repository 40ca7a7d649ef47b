#include "catalogue/start_listing.h"

#include "app/status_line.h"
#include "catalogue/seller_centre_listing.h"
#include "catalogue/shop_listing.h"
#include "settings/settings_keys.h"
#include "text/gbk_literal.h"

namespace quorvane {
namespace {

inline const GbkLiteral kFetchingShop{"正在获取店铺中的宝贝！"};
inline const GbkLiteral kFetchingOnSale{"正在获取出售中的宝贝！"};

// Claims the listing for this start. Our flag goes up before the query run's is looked at, so a
// query run start that raises its own flag before looking at ours can never run alongside us.
bool ClaimListing(AppContext& context) {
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

}  // namespace

void StartListing(AppContext& context) {
  if (!ClaimListing(context)) {
    return;
  }
  Window& window = context.window;
  SettingsFile& settings = context.settings;
  settings.WriteSetting(kSettingsSection, kShopAddressKey, window.Text(EditBox::kShopAddress));
  if (window.ShopSourceSelected()) {
    settings.WriteSetting(kSettingsSection, kShopSourceKey, "1");
    if (window.Text(EditBox::kShopAddress).empty()) {
      context.listing_running = false;
      return;
    }
    window.SetEnabled(Button::kListing, false);
    window.Table().ClearRows();
    StatusLine(window, kFetchingShop);
    context.workers.Start([&context] { ShopListing(context); });
  } else {
    window.SetEnabled(Button::kListing, false);
    settings.WriteSetting(kSettingsSection, kShopSourceKey, "0");
    StatusLine(window, kFetchingOnSale);
    window.Table().ClearRows();
    context.workers.Start([&context] { SellerCentreListing(context); });
  }
}

}  // namespace quorvane
