#include "watch/cron_scheduler.h"

#include <sstream>

#include "watch/command_runner.h"

namespace quorvane {
namespace {

std::string Marker(const std::string& name) {
  return "# quorvane-watch " + name;
}

// A word for cron's shell, in single quotes; cron itself reads "%" as a line break, so it is
// escaped for cron outside the shell's quotes. None for a line break.
std::optional<std::string> ShellWord(const std::string& word) {
  std::string quoted = "'";
  for (const char c : word) {
    if (c == '\n' || c == '\r' || c == '\0') {
      return std::nullopt;
    }
    if (c == '\'') {
      quoted += "'\\''";
    } else if (c == '%') {
      quoted += "'\\%'";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

std::optional<std::string> CronLine(const ScheduledJob& job) {
  std::vector<std::string> words = {"env"};
  for (const auto& [name, value] : job.environment) {
    words.push_back(name + "=" + value);
  }
  words.push_back(job.program.string());
  words.insert(words.end(), job.arguments.begin(), job.arguments.end());
  std::string line = std::to_string(job.minute) + " " + std::to_string(job.hour) + " * * *";
  for (const std::string& word : words) {
    const std::optional<std::string> quoted = ShellWord(word);
    if (!quoted) {
      return std::nullopt;
    }
    line += " " + *quoted;
  }
  return line + " " + Marker(job.name);
}

Status Crontab(const std::string& table) {
  const CommandResult result = RunCommand({"crontab", "-"}, table);
  if (result.exit_status != 0) {
    return Failure{Failure::Kind::kStatus, "crontab -: " + CommandComplaint(result)};
  }
  return std::monostate{};
}

// The user's table; empty when there is none yet.
Result<std::string> CurrentTable() {
  const CommandResult result = RunCommand({"crontab", "-l"});
  if (result.exit_status == 0) {
    return result.out;
  }
  if (result.exit_status == 1 && result.err.find("no crontab") != std::string::npos) {
    return std::string();
  }
  return Failure{Failure::Kind::kStatus, "crontab -l: " + CommandComplaint(result)};
}

Status Replace(const std::string& name, const ScheduledJob* job) {
  const Result<std::string> table = CurrentTable();
  if (!table) {
    return table.error();
  }
  const std::optional<std::string> changed = CrontabWith(table.value(), name, job);
  if (!changed) {
    return Failure{Failure::Kind::kRefusedInput,
                   "程序的路径或某个环境变量含有换行，crontab 的一行容纳不下"};
  }
  return *changed == table.value() ? Status(std::monostate{}) : Crontab(*changed);
}

}  // namespace

bool CronScheduler::Available() {
  return RunCommand({"crontab", "-l"}).exit_status != -1;
}

std::string CronScheduler::Describe(const std::string& name) const {
  return "crontab 中的“" + Marker(name) + "”一行";
}

Status CronScheduler::Install(const ScheduledJob& job) {
  return Replace(job.name, &job);
}

Status CronScheduler::Remove(const std::string& name) {
  return Replace(name, nullptr);
}

std::optional<std::string> CrontabWith(std::string_view table, const std::string& name,
                                       const ScheduledJob* job) {
  const std::string marker = " " + Marker(name);
  std::string kept;
  std::istringstream lines{std::string(table)};
  for (std::string line; std::getline(lines, line);) {
    if (!line.ends_with(marker)) {
      kept += line + "\n";
    }
  }
  if (job != nullptr) {
    const std::optional<std::string> line = CronLine(*job);
    if (!line) {
      return std::nullopt;
    }
    kept += *line + "\n";
  }
  return kept;
}

}  // namespace quorvane
