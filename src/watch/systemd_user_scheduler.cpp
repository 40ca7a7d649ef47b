#include "watch/systemd_user_scheduler.h"

#include <cstring>

#include "settings/private_files.h"
#include "settings/user_dirs.h"
#include "watch/command_runner.h"
#include "watch/systemd_units.h"

namespace quorvane {
namespace {

Failure SystemctlFailed(const std::vector<std::string>& command, const CommandResult& result) {
  std::string words;
  for (const std::string& word : command) {
    words += (words.empty() ? "" : " ") + word;
  }
  return {Failure::Kind::kStatus, words + ": " + CommandComplaint(result)};
}

Status Systemctl(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"systemctl", "--user"});
  const CommandResult result = RunCommand(arguments);
  if (result.exit_status != 0) {
    return SystemctlFailed(arguments, result);
  }
  return std::monostate{};
}

Status WriteUnit(const std::filesystem::path& path, const std::string& text) {
  if (const int error = ReplaceFile(path, text, 0644); error != 0) {
    return Failure{Failure::Kind::kWriteFailed, path.string() + ": " + std::strerror(error)};
  }
  return std::monostate{};
}

}  // namespace

bool SystemdUserScheduler::Reachable() {
  return RunCommand({"systemctl", "--user", "--quiet", "show-environment"}).exit_status == 0;
}

std::filesystem::path SystemdUserScheduler::UnitDirectory() {
  return UserConfigHome() / "systemd" / "user";
}

std::string SystemdUserScheduler::Describe(const std::string& name) const {
  return "systemd 用户定时器 " + WatchUnitName(name) + ".timer";
}

Status SystemdUserScheduler::Install(const ScheduledJob& job) {
  const std::optional<std::string> service = WatchServiceUnit(job);
  if (!service) {
    return Failure{Failure::Kind::kRefusedInput,
                   "程序的路径或某个环境变量含有换行，systemd 的单元文件容纳不下"};
  }
  const std::filesystem::path dir = UnitDirectory();
  if (!MakePrivateDirectory(dir)) {
    return Failure{Failure::Kind::kWriteFailed, dir.string() + ": 无法创建这个目录"};
  }
  const std::string unit = WatchUnitName(job.name);
  for (const Status& step : {WriteUnit(dir / (unit + ".service"), *service),
                             WriteUnit(dir / (unit + ".timer"), WatchTimerUnit(job))}) {
    if (!step) {
      return step;
    }
  }
  if (Status reloaded = Systemctl({"daemon-reload"}); !reloaded) {
    return reloaded;
  }
  return Systemctl({"enable", "--now", unit + ".timer"});
}

Status SystemdUserScheduler::Remove(const std::string& name) {
  const std::filesystem::path dir = UnitDirectory();
  const std::string unit = WatchUnitName(name);
  std::error_code error;
  if (!std::filesystem::exists(dir / (unit + ".timer"), error) &&
      !std::filesystem::exists(dir / (unit + ".service"), error)) {
    return std::monostate{};
  }
  // Without a user instance there is no timer to stop, only its files to take away.
  const bool running = Reachable();
  const Status stopped =
      running ? Systemctl({"disable", "--now", unit + ".timer"}) : std::monostate{};
  for (const char* suffix : {".timer", ".service"}) {
    std::filesystem::remove(dir / (unit + suffix), error);
    if (error) {
      return Failure{Failure::Kind::kWriteFailed,
                     (dir / (unit + suffix)).string() + ": " + error.message()};
    }
  }
  if (!running) {
    return std::monostate{};
  }
  const Status reloaded = Systemctl({"daemon-reload"});
  return stopped ? reloaded : stopped;
}

}  // namespace quorvane
