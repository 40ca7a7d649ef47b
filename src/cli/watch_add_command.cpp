#include "cli/watch_add_command.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "account/secret_text.h"
#include "cli/exit_status.h"
#include "cli/password_input.h"
#include "cli/terminal_text.h"
#include "cli/watch_failure_text.h"
#include "watch/system_scheduler.h"
#include "watch/time_of_day.h"
#include "watch/watch_file.h"
#include "watch/watch_name.h"

namespace quorvane {
namespace {

// The variables that point this program at its settings, history, keys and marketplace: the job
// gets the values `add` ran with, so that it works with the same files. Never a password.
constexpr std::array<const char*, 6> kCarriedVariables = {
    "QUORVANE_SETTINGS_DIR", "QUORVANE_LOGIN_HOST", "QUORVANE_SEARCH_HOST",
    "QUORVANE_SELLER_HOST",  "XDG_CONFIG_HOME",     "XDG_DATA_HOME",
};

void Say(const std::string& line) {
  WriteShown(stderr, "quorvane-cli: " + line + "\n");
}

ScheduledJob JobOf(const Watch& watch) {
  ScheduledJob job{watch.name, watch.hour, watch.minute, {}, {"watch", "run", watch.name}, {}};
  std::error_code error;
  job.program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    job.program = "quorvane-cli";
  }
  for (const char* name : kCarriedVariables) {
    if (const char* value = std::getenv(name); value != nullptr && *value != '\0') {
      job.environment.emplace_back(name, value);
    }
  }
  return job;
}

}  // namespace

int AddWatch(CliSession& session, const CliOptions& options) {
  const WatchOptions& asked = options.watch;
  Watch watch;
  watch.seller_centre = options.seller_centre;
  watch.shop = options.shop.value_or("");
  watch.name = watch.seller_centre ? std::string(kSellerCentreWatch) : WatchNameOfShop(watch.shop);
  watch.hour = asked.hour;
  watch.minute = asked.minute;
  watch.targets = asked.targets;
  watch.smtp = asked.smtp;
  if (!watch.smtp.empty()) {
    std::optional<std::string> password =
        ReadSecret("QUORVANE_SMTP_PASSWORD", "邮件服务器的密码（没有则直接回车）：");
    if (password) {
      watch.smtp_password = *password;
      WipeText(*password);
    }
  }
  const std::filesystem::path file =
      WatchFilePath(session.settings.Path().parent_path(), watch.name);
  std::error_code error;
  if (std::filesystem::exists(file, error)) {
    Say("定时查询 " + watch.name + " 已经存在，它的时间和通知对象将换成这次给出的");
  }
  const Status saved = SaveWatch(file, watch, session.vault);
  WipeText(watch.smtp_password);
  if (!saved) {
    Say("无法保存定时查询：" + WatchFailureText(saved.error()));
    return kExitFailed;
  }
  ChosenScheduler chosen = SystemScheduler();
  if (!chosen.fallback.empty()) {
    Say(chosen.fallback);
  }
  if (!chosen.scheduler) {
    Say("定时查询 " + watch.name + " 已保存在 " + file.string() +
        "，但没有程序会定时运行它：请自己运行 quorvane-cli watch run " + watch.name);
    return kExitFailed;
  }
  if (const Status installed = chosen.scheduler->Install(JobOf(watch)); !installed) {
    Say("定时查询 " + watch.name + " 已保存在 " + file.string() + "，但未能加入定时任务：" +
        WatchFailureText(installed.error()));
    return kExitFailed;
  }
  std::printf("%s\t每天 %s\t%s\n", watch.name.c_str(),
              TimeOfDayText(watch.hour, watch.minute).c_str(),
              chosen.scheduler->Describe(watch.name).c_str());
  return kExitDone;
}

}  // namespace quorvane
