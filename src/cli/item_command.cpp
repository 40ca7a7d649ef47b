#include "cli/item_command.h"

#include <cstdio>

#include "actions/action_messages.h"
#include "actions/item_action.h"
#include "actions/seller_token.h"
#include "app/status_line.h"
#include "cli/exit_status.h"
#include "cli/seller_login.h"
#include "cli/terminal_question.h"

namespace quorvane {
namespace {

// Asked before the login, so that nothing is sent unless the seller agrees.
int AgreeToDelete(const CliOptions& options) {
  if (options.yes) {
    return kExitDone;
  }
  const std::optional<bool> agreed = AskOnTerminal("真的要删除掉吗？");
  if (!agreed) {
    std::fputs(
        "quorvane-cli: delete asks before it deletes, and there is no terminal to ask on: give "
        "--yes to delete without asking\n",
        stderr);
    return kExitUsage;
  }
  if (!*agreed) {
    std::fputs("quorvane-cli: nothing deleted\n", stderr);
    return kExitFailed;
  }
  return kExitDone;
}

}  // namespace

int RunItemCommand(CliSession& session, const CliOptions& options) {
  const bool remove = options.command == CliCommand::kDelete;
  if (remove) {
    if (const int agreed = AgreeToDelete(options); agreed != kExitDone) {
      return agreed;
    }
  }
  if (const int login = LogInSeller(session, options); login != kExitDone) {
    return login;
  }
  Session& context = session.context;
  StatusLine(context.window, remove ? kDeletingMessage : kDelistingMessage);
  const Result<std::string> token = FetchSellerToken(context);
  if (!token) {
    ReportNoToken(context, token.error());
    return kExitFailed;
  }
  // Item ids are ASCII digits, the same in GBK.
  const Result<ActionResult> posted =
      PostItemAction(context, remove ? ActionDelete : ActionOffShelf, options.ids, token.value());
  if (!posted) {
    ReportNoToken(context, posted.error());
    return kExitFailed;
  }
  StatusLine(context.window, ActionDoneMessage(posted->failed_posts));
  return posted->failed_posts == 0 ? kExitDone : kExitFailed;
}

}  // namespace quorvane
