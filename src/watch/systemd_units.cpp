#include "watch/systemd_units.h"

#include "watch/time_of_day.h"

namespace quorvane {
namespace {

// A word of ExecStart= or Environment= in double quotes: systemd reads "\" and a quote escaped,
// "%" as a specifier and "$" as a variable, so each is doubled or escaped. None for a line break,
// which ends the setting whatever is done to it.
std::optional<std::string> Quoted(const std::string& word) {
  std::string quoted = "\"";
  for (const char c : word) {
    if (c == '\n' || c == '\r' || c == '\0') {
      return std::nullopt;
    }
    if (c == '\\' || c == '"') {
      quoted += '\\';
    } else if (c == '%' || c == '$') {
      quoted += c;
    }
    quoted += c;
  }
  return quoted + "\"";
}

std::string Time(const ScheduledJob& job) {
  return TimeOfDayText(job.hour, job.minute);
}

}  // namespace

std::string WatchUnitName(const std::string& name) {
  return "quorvane-watch-" + name;
}

std::optional<std::string> WatchServiceUnit(const ScheduledJob& job) {
  std::string unit = "[Unit]\nDescription=Quorvane：查询 " + job.name +
                     "，告知宝贝状态的变化\nDocumentation=man:quorvane-cli(1)\n\n"
                     "[Service]\nType=oneshot\n";
  for (const auto& [name, value] : job.environment) {
    const std::optional<std::string> setting = Quoted(name + "=" + value);
    if (!setting) {
      return std::nullopt;
    }
    unit += "Environment=" + *setting + "\n";
  }
  std::optional<std::string> command = Quoted(job.program.string());
  for (const std::string& argument : job.arguments) {
    const std::optional<std::string> word = Quoted(argument);
    if (!command || !word) {
      return std::nullopt;
    }
    *command += " " + *word;
  }
  if (!command) {
    return std::nullopt;
  }
  return unit + "ExecStart=" + *command + "\n";
}

std::string WatchTimerUnit(const ScheduledJob& job) {
  return "[Unit]\nDescription=Quorvane：每天 " + Time(job) + " 查询 " + job.name +
         "\n\n[Timer]\nOnCalendar=*-*-* " + Time(job) +
         ":00\nPersistent=true\nUnit=" + WatchUnitName(job.name) +
         ".service\n\n[Install]\nWantedBy=timers.target\n";
}

}  // namespace quorvane
