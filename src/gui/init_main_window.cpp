#include "gui/init_main_window.h"

#include <QApplication>

#include "account/user_vault.h"
#include "account/web_session.h"
#include "gui/maker.h"
#include "settings/settings_keys.h"

namespace quorvane {

void InitMainWindow(AppContext& context) {
  // Qt's own Fusion style takes the place of a skin engine: nothing is written out for it.
  QApplication::setStyle(QStringLiteral("Fusion"));

  SettingsFile& settings = context.settings;
  // Written at every start, so a missing file is made here; each write keeps the file 0600.
  settings.WriteSetting("", kMakerAddress, kMakerAddress);

  Window& window = context.window;
  window.SetText(EditBox::kUser, settings.ReadSetting(kSettingsSection, kUserNameKey));
  window.SetText(EditBox::kPassword,
                 context.vault.Recover(settings.ReadSetting(kSettingsSection, kPasswordKey)));
  // Replaces the box's designed text even when nothing is remembered.
  window.SetText(EditBox::kShopAddress, settings.ReadSetting(kSettingsSection, kShopAddressKey));
  window.SelectShopSource(settings.ReadSetting(kSettingsSection, kShopSourceKey) != "0");
  RestoreRememberedSession(context);
}

}  // namespace quorvane
