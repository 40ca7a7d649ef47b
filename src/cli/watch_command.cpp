#include "cli/watch_command.h"

#include <cstdio>

#include "cli/exit_status.h"
#include "cli/terminal_text.h"
#include "cli/watch_add_command.h"
#include "cli/watch_failure_text.h"
#include "cli/watch_run_command.h"
#include "watch/notify_target.h"
#include "watch/system_scheduler.h"
#include "watch/time_of_day.h"
#include "watch/watch_file.h"

namespace quorvane {
namespace {

// A line per watch: its name, what it checks, when, and where it tells (a robot by its host
// only), with the lines still waiting for a target that could not be reached.
int ListWatches(CliSession& session) {
  const std::filesystem::path dir = session.settings.Path().parent_path();
  WriteShown(stdout, "名称\t查询\t时间\t通知\n");
  int status = kExitDone;
  for (const std::string& name : WatchNames(dir)) {
    const Result<Watch> watch = LoadWatch(WatchFilePath(dir, name), session.vault);
    if (!watch) {
      WriteShown(stderr, "quorvane-cli: 无法读取定时查询 " + name + "：" +
                             WatchFailureText(watch.error()) + "\n");
      status = kExitFailed;
      continue;
    }
    std::string targets;
    for (const NotifyTarget& target : watch->targets) {
      targets += (targets.empty() ? "" : "，") + TargetShown(target);
      if (!target.undelivered.empty()) {
        targets += "（" + std::to_string(target.undelivered.size()) + " 行未送达）";
      }
    }
    WriteShown(stdout, name + "\t" + (watch->seller_centre ? "卖家中心" : watch->shop) + "\t" +
                           TimeOfDayText(watch->hour, watch->minute) + "\t" + targets + "\n");
  }
  return status;
}

// Takes the watch's job away from every scheduler that may hold it, then its files; the file
// stays when a job could not be taken away, so that remove can be tried again.
int RemoveWatch(CliSession& session, const std::string& name) {
  const std::filesystem::path dir = session.settings.Path().parent_path();
  const std::filesystem::path file = WatchFilePath(dir, name);
  std::error_code error;
  if (!std::filesystem::exists(file, error)) {
    WriteShown(stderr,
               "quorvane-cli: 没有名为 " + name + " 的定时查询（见 quorvane-cli watch list）\n");
    return kExitFailed;
  }
  for (const std::unique_ptr<Scheduler>& scheduler : EverySystemScheduler()) {
    if (const Status removed = scheduler->Remove(name); !removed) {
      WriteShown(stderr, "quorvane-cli: 未能取消 " + scheduler->Describe(name) +
                             "，所以定时查询没有删除：" + WatchFailureText(removed.error()) + "\n");
      return kExitFailed;
    }
  }
  std::filesystem::remove(dir / (name + ".html"), error);
  if (!std::filesystem::remove(file, error) || error) {
    WriteShown(stderr, "quorvane-cli: 无法删除 " + file.string() + "：" + error.message() + "\n");
    return kExitFailed;
  }
  return kExitDone;
}

}  // namespace

int RunWatch(CliSession& session, const CliOptions& options, HistoryStore* history) {
  switch (options.watch.action) {
    case WatchAction::kAdd:
      return AddWatch(session, options);
    case WatchAction::kList:
      return ListWatches(session);
    case WatchAction::kRemove:
      return RemoveWatch(session, options.watch.name);
    case WatchAction::kRun:
      break;
  }
  return RunWatchJob(session, options.watch.name, history);
}

}  // namespace quorvane
