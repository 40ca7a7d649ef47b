#pragma once

#include <string_view>

#include "app/window.h"
#include "cli/status_console.h"

namespace quorvane {

// The window the core commands see in a terminal: the status bar and a run's progress on standard
// error. There are no buttons to enable, no browser and no title to show the account in.
class ConsoleWindow final : public Window {
 public:
  explicit ConsoleWindow(StatusConsole& console) : console_(console) {}

  void RefreshButtons(const std::function<bool(Button)>& /*can_act*/) override {}
  // The text is GBK; the terminal gets it in UTF-8.
  void SetStatusText(std::string_view text) override;
  bool OpenInBrowser(std::string_view /*address*/) override { return false; }
  void ShowAccount(std::string_view /*account*/) override {}
  // A line below the status lines, redrawn in place on a terminal; shown nowhere else.
  void ShowRunProgress(int checked, int total) override;

 private:
  StatusConsole& console_;
};

}  // namespace quorvane
