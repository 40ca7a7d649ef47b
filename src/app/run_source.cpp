#include "app/run_source.h"

#include "settings/settings_keys.h"

namespace quorvane {

std::string RunSource(const SettingsFile& settings) {
  const bool seller_centre = settings.ReadSetting(kSettingsSection, kShopSourceKey) == "0";
  std::string source =
      settings.ReadSetting(kSettingsSection, seller_centre ? kUserNameKey : kShopAddressKey);
  return source.empty() ? "-" : source;
}

}  // namespace quorvane
