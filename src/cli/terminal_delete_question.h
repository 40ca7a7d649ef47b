#pragma once

#include "actions/delete_question.h"

namespace quorvane {

// The delete question in a terminal: agreed to beforehand (--yes), or asked on the controlling
// terminal as "真的要删除掉吗？".
class TerminalDeleteQuestion final : public DeleteQuestion {
 public:
  explicit TerminalDeleteQuestion(bool agreed_beforehand) : agreed_(agreed_beforehand) {}

  bool ConfirmDelete(int count) override;
  // Whether the last question went unasked: the process has no terminal to ask on.
  bool NoTerminal() const { return no_terminal_; }

 private:
  bool agreed_;
  bool no_terminal_ = false;
};

}  // namespace quorvane
