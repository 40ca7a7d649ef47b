#include "cli/check_command.h"

#include "check/query_run.h"
#include "check/row_status.h"
#include "cli/exit_status.h"
#include "cli/list_command.h"
#include "cli/list_input.h"
#include "cli/list_output.h"

namespace quorvane {
namespace {

bool AnySearchFailed(ItemTable& table) {
  const int rows = table.RowCount();
  for (int row = 0; row < rows; ++row) {
    if (table.GetCell(row, kColumnStatus) == kStatusFailed.gbk()) {
      return true;
    }
  }
  return false;
}

}  // namespace

int RunCheck(CliSession& session, const CliOptions& options) {
  if (const int output = CheckListOutput(options); output != kExitDone) {
    return output;
  }
  if (options.input) {
    if (const int loaded = LoadList(session, *options.input); loaded != kExitDone) {
      return loaded;
    }
  } else {
    if (const int login = LogInForListing(session, options); login != kExitDone) {
      return login;
    }
    if (const int listed = ListItems(session, options); listed != kExitDone) {
      WriteList(session, options, false);
      return listed;
    }
  }
  StartQueryRun(session.context);
  session.context.workers.WaitUntilIdle();
  if (const int written = WriteList(session, options); written != kExitDone) {
    return written;
  }
  return AnySearchFailed(session.window.Table()) ? kExitChecksFailed : kExitDone;
}

}  // namespace quorvane
