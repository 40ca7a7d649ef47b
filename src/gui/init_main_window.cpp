#include "gui/init_main_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>

#include "account/user_vault.h"
#include "app/session_web_login.h"
#include "app/settings_write_said.h"
#include "app/status_line.h"
#include "gui/gbk_qstring.h"
#include "gui/maker.h"
#include "settings/settings_keys.h"
#include "text/gbk_codec.h"
#include "texts/account_texts.h"
#include "texts/settings_texts.h"

namespace quorvane {

void InitMainWindow(MainWindow& window, Session& context) {
  // Qt's own Fusion style takes the place of a skin engine: nothing is written out for it.
  QApplication::setStyle(QStringLiteral("Fusion"));

  SettingsFile& settings = context.settings;
  // Written at every start, so a missing file is made here; each write keeps the file 0600.
  SaidIfNotWritten(context.window, Utf8ToGbk(SettingsNotWrittenText()),
                   settings.WriteSetting("", kMakerAddress, kMakerAddress));

  const MainWindow::Controls& c = window.controls();
  c.user->setText(FromGbk(settings.ReadSetting(kSettingsSection, kUserNameKey)));
  const RecoveredPassword recovered =
      context.vault.RecoverWithOutcome(settings.ReadSetting(kSettingsSection, kPasswordKey));
  c.password->setText(FromGbk(recovered.password));
  if (recovered.outcome == RecoveredPassword::Outcome::kUnreadable ||
      recovered.outcome == RecoveredPassword::Outcome::kAltered) {
    StatusLine(context.window, Utf8ToGbk(AccountTextOf(AccountText::kPasswordDamaged)));
  }
  // Replaces the box's designed text even when nothing is remembered.
  c.shop_address->setText(FromGbk(settings.ReadSetting(kSettingsSection, kShopAddressKey)));
  // An address longer than the box shows its beginning ("http://…"), not its end.
  c.shop_address->setCursorPosition(0);
  // The two buttons exclude each other: checking one clears the other.
  (settings.ReadSetting(kSettingsSection, kShopSourceKey) != "0" ? c.shop_source : c.seller_source)
      ->setChecked(true);
  RestoreRememberedSession(context);
}

}  // namespace quorvane
