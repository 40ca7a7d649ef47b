#include "cli/seller_login.h"

#include <cstdio>

#include "account/login.h"
#include "account/password_protection.h"
#include "cli/exit_status.h"
#include "cli/password_input.h"
#include "net/gbk_codec.h"

namespace quorvane {

int LogInSeller(CliSession& session, const CliOptions& options) {
  SettingsFile& settings = session.settings;
  std::string name;
  std::string password;
  if (options.user) {
    name = Utf8ToGbk(*options.user);
  } else {
    name = settings.ReadSetting(kSettingsSection, "name");
    if (name.empty()) {
      std::fprintf(stderr, "quorvane-cli: no account is remembered in %s: give --user NAME\n",
                   settings.Path().c_str());
      return kExitUsage;
    }
    password = RecoverPassword(settings.ReadSetting(kSettingsSection, "pass"));
  }
  if (password.empty()) {
    const std::optional<std::string> typed = ReadPassword();
    if (!typed) {
      std::fputs(
          "quorvane-cli: no password: set QUORVANE_PASSWORD or give it as one line on standard "
          "input\n",
          stderr);
      return kExitUsage;
    }
    password = Utf8ToGbk(*typed);
  }
  session.window.SetText(EditBox::kUser, name);
  session.window.SetText(EditBox::kPassword, password);
  const bool logged_in = LoginWorker(session.context);
  session.window.SetText(EditBox::kPassword, "");
  return logged_in ? kExitDone : kExitFailed;
}

}  // namespace quorvane
