#include "watch/system_scheduler.h"

#include "watch/cron_scheduler.h"
#include "watch/schtasks_scheduler.h"
#include "watch/systemd_user_scheduler.h"

namespace quorvane {

ChosenScheduler SystemScheduler() {
#ifdef _WIN32
  return {std::make_unique<SchtasksScheduler>(), ""};
#else
  if (SystemdUserScheduler::Reachable()) {
    return {std::make_unique<SystemdUserScheduler>(), ""};
  }
  const std::string no_systemd =
      "systemd 用户实例没有应答（systemctl --user），定时查询改由 cron 运行；电脑关机时错过的"
      "查询，cron 不会补做";
  if (CronScheduler::Available()) {
    return {std::make_unique<CronScheduler>(), no_systemd};
  }
  return {nullptr, "systemd 用户实例没有应答（systemctl --user），也没有 crontab 程序"};
#endif
}

std::vector<std::unique_ptr<Scheduler>> EverySystemScheduler() {
  std::vector<std::unique_ptr<Scheduler>> schedulers;
#ifdef _WIN32
  schedulers.push_back(std::make_unique<SchtasksScheduler>());
#else
  schedulers.push_back(std::make_unique<SystemdUserScheduler>());
  if (CronScheduler::Available()) {
    schedulers.push_back(std::make_unique<CronScheduler>());
  }
#endif
  return schedulers;
}

}  // namespace quorvane
