#include "watch/schtasks_scheduler.h"

#include "watch/command_runner.h"
#include "watch/time_of_day.h"

namespace quorvane {
namespace {

std::string TaskName(const std::string& name) {
  return "Quorvane\\watch-" + name;
}

// A word of the task's command line as Windows programs split theirs: in double quotes, a quote
// inside escaped with a backslash (the watch's words hold none but the program's path).
std::string WindowsWord(const std::string& word) {
  std::string quoted = "\"";
  for (const char c : word) {
    if (c == '"') {
      quoted += '\\';
    }
    quoted += c;
  }
  return quoted + "\"";
}

Status Schtasks(const std::vector<std::string>& command) {
  const CommandResult result = RunCommand(command);
  if (result.exit_status != 0) {
    return Failure{Failure::Kind::kStatus, "schtasks: " + CommandComplaint(result)};
  }
  return std::monostate{};
}

}  // namespace

std::vector<std::string> SchtasksCreateCommand(const ScheduledJob& job) {
  std::string run = WindowsWord(job.program.string());
  for (const std::string& argument : job.arguments) {
    run += " " + WindowsWord(argument);
  }
  return {"schtasks",
          "/Create",
          "/F",
          "/SC",
          "DAILY",
          "/ST",
          TimeOfDayText(job.hour, job.minute),
          "/TN",
          TaskName(job.name),
          "/TR",
          run};
}

std::vector<std::string> SchtasksDeleteCommand(const std::string& name) {
  return {"schtasks", "/Delete", "/F", "/TN", TaskName(name)};
}

std::string SchtasksScheduler::Describe(const std::string& name) const {
  return "计划任务 " + TaskName(name);
}

Status SchtasksScheduler::Install(const ScheduledJob& job) {
  return Schtasks(SchtasksCreateCommand(job));
}

Status SchtasksScheduler::Remove(const std::string& name) {
  // schtasks /Query fails for a task that is not there, which is no reason to fail the removal.
  if (RunCommand({"schtasks", "/Query", "/TN", TaskName(name)}).exit_status != 0) {
    return std::monostate{};
  }
  return Schtasks(SchtasksDeleteCommand(name));
}

}  // namespace quorvane
