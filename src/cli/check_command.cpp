#include "cli/check_command.h"

#include <algorithm>

#include "check/query_run.h"
#include "cli/exit_status.h"
#include "cli/list_command.h"
#include "cli/list_input.h"
#include "cli/list_output.h"

namespace quorvane {
namespace {

bool AnySearchFailed(const ItemList& items) {
  return std::ranges::any_of(
      items.Snapshot(), [](const Item& item) { return item.verdict.kind == VerdictKind::kFailed; });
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
  return AnySearchFailed(session.context.items) ? kExitChecksFailed : kExitDone;
}

}  // namespace quorvane
