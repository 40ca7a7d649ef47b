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
  return std::string(what) + "含有 GBK（网店登陆所用的编码）无法表示的字符：什么也没有发送";
}

// Why there is no password to log in with, and what to do, in one line.
std::string NoPasswordProblem(const std::string& name, RecoveredPassword::Outcome outcome,
                              SealingKeyPlace place, const std::filesystem::path& settings) {
  const std::string given = "请设置 QUORVANE_PASSWORD，或在标准输入上给出一行密码";
  switch (outcome) {
    case RecoveredPassword::Outcome::kRecovered:
      break;
    case RecoveredPassword::Outcome::kUnreadable:
      return std::string(AccountTextOf(AccountText::kPasswordDamaged)) + "：" + settings.string() +
             " 中为 " + name + " 记住的密码已损坏（被改动或不完整），无法使用；" + given;
    case RecoveredPassword::Outcome::kAltered:
      return std::string(AccountTextOf(AccountText::kPasswordDamaged)) + "：" + settings.string() +
             " 中为 " + name +
             " 记住的密码在加密之后被改动过（手头没有能解开它的密钥），无法使用；" + given;
    case RecoveredPassword::Outcome::kKeyOutOfReach:
      if (place == SealingKeyPlace::kSecretService) {
        return "为 " + name +
               " 记住的密码无法用本用户的密钥解开（由其他用户加密，或密钥已丢失）；" + given;
      }
      return "为 " + name + " 记住的密码在这里无法解开：它的密钥不在 " +
             KeyFileKeyStore::DefaultPath().string() + " 中，桌面的密钥环也无法访问（" +
             (place == SealingKeyPlace::kKeyFileWithoutBus
                  ? "没有会话总线：DBUS_SESSION_BUS_ADDRESS 未设置，" +
                        UserSessionBusPath().string() + " 处也没有"
                  : std::string("会话总线上没有 Secret Service 应答")) +
             "）；请在登录桌面时运行这个任务，或在没有会话总线的地方用 quorvane-cli "
             "登陆一次（密钥随后保存在那个文件中），或" +
             given;
  }
  return "没有密码：" + given;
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
      return Refuse(NotGbkProblem("账号名"));
    }
    name = *gbk;
  } else {
    name = settings.ReadSetting(kSettingsSection, kUserNameKey);
    if (name.empty()) {
      return Refuse(settings.Path().string() + " 中没有记住的账号：请给出 --user NAME");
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
      return Refuse(NotGbkProblem("密码"));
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
