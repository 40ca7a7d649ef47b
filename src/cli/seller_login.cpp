#include "cli/seller_login.h"

#include <cstdio>
#include <string>

#include "account/key_file_key_store.h"
#include "account/secret_text.h"
#include "account/session_bus.h"
#include "account/user_vault.h"
#include "app/session_login.h"
#include "app/session_web_login.h"
#include "cli/exit_status.h"
#include "cli/password_input.h"
#include "settings/settings_keys.h"
#include "text/gbk_codec.h"
#include "texts/account_texts.h"

namespace quorvane {
namespace {

int Refuse(const std::string& problem) {
  std::fprintf(stderr, "quorvane-cli: %s\n", problem.c_str());
  return kExitUsage;
}

// The marketplace's login takes GBK: a character without a GBK form would arrive as "?", a
// wrong name or password that every later run would send again.
std::string NotGbkProblem(const char* what) {
  return std::string(what) +
         " holds a character that GBK, the marketplace's login encoding, has no form for: "
         "nothing was sent";
}

// Why there is no password to log in with, and what to do, in one line.
std::string NoPasswordProblem(const std::string& name, RecoveredPassword::Outcome outcome,
                              SealingKeyPlace place, const std::filesystem::path& settings) {
  const std::string given =
      "set QUORVANE_PASSWORD or give the password as one line on standard input";
  switch (outcome) {
    case RecoveredPassword::Outcome::kRecovered:
      break;
    case RecoveredPassword::Outcome::kUnreadable:
      return std::string(AccountTextOf(AccountText::kPasswordDamaged)) +
             ": the password remembered for " + name + " in " + settings.string() +
             " is damaged (changed or cut short) and cannot be used: " + given;
    case RecoveredPassword::Outcome::kAltered:
      return std::string(AccountTextOf(AccountText::kPasswordDamaged)) +
             ": the password remembered for " + name + " in " + settings.string() +
             " was changed since it was sealed (no key at hand unseals it) and cannot be used: " +
             given;
    case RecoveredPassword::Outcome::kKeyOutOfReach:
      if (place == SealingKeyPlace::kSecretService) {
        return "the password remembered for " + name +
               " does not unseal with this user's keys (sealed by another user, or its key is "
               "gone): " +
               given;
      }
      return "the password remembered for " + name +
             " cannot be unsealed here: its key is not in " +
             KeyFileKeyStore::DefaultPath().string() +
             " and the desktop's keyring is out of reach (" +
             (place == SealingKeyPlace::kKeyFileWithoutBus
                  ? "no session bus: DBUS_SESSION_BUS_ADDRESS is unset and there is none at " +
                        UserSessionBusPath().string()
                  : std::string("no Secret Service answers on the session bus")) +
             "); run the job while you are logged in to the desktop, or log in once with "
             "quorvane-cli where there is no session bus (the key is then kept in that file), "
             "or " +
             given;
  }
  return "no password: " + given;
}

}  // namespace

int LogInSeller(CliSession& session, const CliOptions& options) {
  if (!options.user && RestoreRememberedSession(session.context)) {
    return kExitDone;
  }
  SettingsFile& settings = session.settings;
  std::string name;
  SecretText password;
  RecoveredPassword::Outcome recovery = RecoveredPassword::Outcome::kRecovered;
  if (options.user) {
    const std::optional<std::string> gbk = Utf8ToGbkExactly(*options.user);
    if (!gbk) {
      return Refuse(NotGbkProblem("the account name"));
    }
    name = *gbk;
  } else {
    name = settings.ReadSetting(kSettingsSection, kUserNameKey);
    if (name.empty()) {
      return Refuse("no account is remembered in " + settings.Path().string() +
                    ": give --user NAME");
    }
    RecoveredPassword recovered =
        session.vault.RecoverWithOutcome(settings.ReadSetting(kSettingsSection, kPasswordKey));
    recovery = recovered.outcome;
    password = std::move(recovered.password);
  }
  if (password.empty()) {
    std::optional<std::string> typed = ReadPassword();
    if (!typed) {
      return Refuse(
          NoPasswordProblem(GbkToUtf8(name), recovery, session.vault.Place(), settings.Path()));
    }
    const SecretText utf8(std::move(*typed));
    WipeText(*typed);
    std::optional<std::string> gbk = Utf8ToGbkExactly(utf8);
    if (!gbk) {
      return Refuse(NotGbkProblem("the password"));
    }
    password = std::move(*gbk);
    WipeText(*gbk);
  }
  const Status logged_in = SessionLogin(session.context, name, password);
  if (!logged_in && (logged_in.error().kind == Failure::Kind::kWriteFailed ||
                     logged_in.error().kind == Failure::Kind::kUnreadable)) {
    // Logged in all the same: the job goes on, and fails at its end (the status line said why).
    session.account_not_remembered = true;
    return kExitDone;
  }
  return logged_in ? kExitDone : kExitFailed;
}

}  // namespace quorvane
