#pragma once

#include <string_view>

#include "app/status_view.h"
#include "cli/status_console.h"

namespace quorvane {

// The terminal's status view: the status bar and a run's progress on standard error. A terminal
// has no buttons to enable, no browser and no title to show the account in, so it offers nothing
// else; the delete question is the terminal's own (TerminalDeleteQuestion).
class ConsoleWindow final : public StatusView {
 public:
  explicit ConsoleWindow(StatusConsole& console) : console_(console) {}

  // The text is GBK; the terminal gets it in UTF-8.
  void SetStatusText(std::string_view text) override;
  // A line below the status lines, redrawn in place on a terminal; shown nowhere else.
  void ShowRunProgress(int checked, int total) override;

 private:
  StatusConsole& console_;
};

}  // namespace quorvane
