#pragma once

#include <string>

#include "outcome/result.h"
#include "watch/scheduled_job.h"

namespace quorvane {

// The system's own scheduler, as a watch uses it: a job installed runs every day without any
// program of ours running in between. One implementation per scheduler (systemd's user timers,
// cron, Windows' Task Scheduler); the platform's files choose among them.
class Scheduler {
 public:
  virtual ~Scheduler() = default;

  // What holds the job of `name`, for the user: "systemd 用户定时器 quorvane-watch-NAME.timer".
  virtual std::string Describe(const std::string& name) const = 0;
  // Installs `job`, replacing one of its name; a failure says what the scheduler answered.
  virtual Status Install(const ScheduledJob& job) = 0;
  // Takes the job of `name` away; done also when there was none.
  virtual Status Remove(const std::string& name) = 0;
};

}  // namespace quorvane
