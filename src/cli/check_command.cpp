#include "cli/check_command.h"

#include <atomic>
#include <memory>

#include "app/worker_threads.h"
#include "check/query_run.h"
#include "check/row_status.h"
#include "cli/exit_status.h"
#include "cli/list_command.h"
#include "cli/list_input.h"
#include "cli/list_output.h"

namespace quorvane {
namespace {

bool IsVerdict(std::string_view status) {
  return status == kStatusNormal.gbk() || status == kStatusDemoted.gbk() ||
         status == kStatusFailed.gbk();
}

int RowsWithStatus(ItemTable& table, bool (*matches)(std::string_view status)) {
  int count = 0;
  const int rows = table.RowCount();
  for (int row = 0; row < rows; ++row) {
    count += matches(table.GetCell(row, kColumnStatus)) ? 1 : 0;
  }
  return count;
}

std::string ProgressText(int checked, int due) {
  return "查询进度：" + std::to_string(checked) + "/" + std::to_string(due);
}

void RunChecks(CliSession& session) {
  WatchedItemTable& table = session.window.Table();
  StatusConsole& console = session.console;
  const int due = RowsWithStatus(table, &IsDueForCheck);
  if (due > 0 && console.IsTerminal()) {
    auto checked = std::make_shared<std::atomic<int>>(0);
    console.ShowProgress(ProgressText(0, due));
    table.WatchStatus([checked, due, &console](std::string_view status) {
      if (IsVerdict(status)) {
        console.ShowProgress(ProgressText(++*checked, due));
      }
    });
  }
  StartQueryRun(session.context);
  WaitForWorkers();
  table.WatchStatus({});
  console.EndProgress();
}

bool IsFailed(std::string_view status) {
  return status == kStatusFailed.gbk();
}

}  // namespace

int RunCheck(CliSession& session, const CliOptions& options) {
  if (options.input) {
    if (const int loaded = LoadList(session, *options.input); loaded != kExitDone) {
      return loaded;
    }
  } else {
    if (const int login = LogInForListing(session, options); login != kExitDone) {
      return login;
    }
    if (const int listed = ListItems(session, options); listed != kExitDone) {
      WriteList(session, options);
      return listed;
    }
  }
  RunChecks(session);
  if (const int written = WriteList(session, options); written != kExitDone) {
    return written;
  }
  return RowsWithStatus(session.window.Table(), &IsFailed) > 0 ? kExitChecksFailed : kExitDone;
}

}  // namespace quorvane
