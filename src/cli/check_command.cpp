#include "cli/check_command.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "check/query_run.h"
#include "cli/exit_status.h"
#include "cli/list_command.h"
#include "cli/list_input.h"
#include "cli/list_output.h"
#include "cli/terminal_text.h"
#include "history/default_history_path.h"

namespace quorvane {
namespace {

bool AnySearchFailed(const ItemList& items) {
  return std::ranges::any_of(
      items.Snapshot(), [](const Item& item) { return item.verdict.kind == VerdictKind::kFailed; });
}

}  // namespace

int RunCheck(CliSession& session, const CliOptions& options, const CheckHistory& history) {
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
  // With --changes only the rows the check changes are written, which no one knows before it.
  if (!options.changes) {
    if (const int fits =
            CheckListFits(options, static_cast<std::size_t>(session.context.items.Count()));
        fits != kExitDone) {
      return fits;
    }
  }
  StartQueryRun(session.context);
  session.context.workers.WaitUntilIdle();
  if (const int written = WriteList(session, options); written != kExitDone) {
    return written;
  }
  if (options.changes && history.Failed()) {
    // Why was said when it happened; this says what it means for the list.
    const std::string message =
        ShownOn(stderr,
                "quorvane-cli: --changes: the rows whose standing changed are not all "
                "known, as the history " +
                    DefaultHistoryPath().string() + " failed (said above)\n");
    std::fwrite(message.data(), 1, message.size(), stderr);
    return kExitFailed;
  }
  return AnySearchFailed(session.context.items) ? kExitChecksFailed : kExitDone;
}

}  // namespace quorvane
