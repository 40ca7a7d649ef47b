#include "cli/check_command.h"

#include <cstdio>
#include <optional>
#include <string>

#include "app/query_run_start.h"
#include "cli/exit_status.h"
#include "cli/list_command.h"
#include "cli/list_input.h"
#include "cli/list_output.h"
#include "cli/terminal_text.h"
#include "history/default_history_path.h"
#include "texts/history_problem_text.h"

namespace quorvane {
namespace {

// Some searches failed, or rows were left unchecked when the run gave up after too many of them.
bool AnySearchFailed(const std::optional<RunSummary>& run) {
  return run && (run->failed != 0 || run->not_started != 0);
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
  std::optional<RunSummary> run;
  StartQueryRun(session.context, [&run](const RunSummary& summary) { run = summary; });
  session.context.workers.WaitUntilIdle();
  if (const int written = WriteList(session, options); written != kExitDone) {
    return written;
  }
  if (options.changes && history.Failed()) {
    // Why was said when it happened; this says what it means for the list.
    const std::string message =
        ShownOn(stderr, "quorvane-cli: " + ChangesUnknownText(DefaultHistoryPath()) + "\n");
    std::fwrite(message.data(), 1, message.size(), stderr);
    return kExitFailed;
  }
  return AnySearchFailed(run) ? kExitChecksFailed : kExitDone;
}

}  // namespace quorvane
