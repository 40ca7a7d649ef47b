#include "cli/terminal_delete_question.h"

#include <optional>

#include "cli/terminal_question.h"

namespace quorvane {

bool TerminalDeleteQuestion::ConfirmDelete(int /*count*/) {
  if (agreed_) {
    return true;
  }
  const std::optional<bool> agreed = AskOnTerminal("真的要删除掉吗？");
  no_terminal_ = !agreed;
  return agreed.value_or(false);
}

}  // namespace quorvane
