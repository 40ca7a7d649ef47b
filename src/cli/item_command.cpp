#include "cli/item_command.h"

#include <cstdio>

#include "actions/item_action.h"
#include "app/session_token.h"
#include "app/status_line.h"
#include "cli/exit_status.h"
#include "cli/seller_login.h"
#include "cli/terminal_delete_question.h"
#include "text/gbk_codec.h"
#include "texts/action_texts.h"

namespace quorvane {
namespace {

// Asked before the login, so that nothing is sent unless the seller agrees.
int AgreeToDelete(const CliOptions& options) {
  TerminalDeleteQuestion question(options.yes);
  if (question.ConfirmDelete(static_cast<int>(options.ids.size()))) {
    return kExitDone;
  }
  if (question.NoTerminal()) {
    std::fputs(
        "quorvane-cli: delete 删除前要先询问，但没有可以询问的终端：给出 --yes "
        "即不经询问直接删除\n",
        stderr);
    return kExitUsage;
  }
  std::fputs("quorvane-cli: 什么也没有删除\n", stderr);
  return kExitFailed;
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
  StatusLine(context.window,
             Utf8ToGbk(ActionTextOf(remove ? ActionText::kDeleting : ActionText::kDelisting)));
  const Result<std::string> token = FetchHeldToken(context);
  if (!token) {
    ReportNoToken(context, token.error());
    return kExitFailed;
  }
  // Item ids are ASCII digits, the same in GBK.
  const Result<ActionResult> posted = PostItemAction(
      context.http, remove ? ActionDelete : ActionOffShelf, options.ids, token.value());
  if (!posted) {
    ReportNoToken(context, posted.error());
    return kExitFailed;
  }
  StatusLine(context.window, Utf8ToGbk(ActionDoneText(posted->failed_posts, 0)));
  return posted->failed_posts == 0 ? kExitDone : kExitFailed;
}

}  // namespace quorvane
