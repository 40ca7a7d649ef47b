#pragma once

#include <optional>
#include <string_view>

namespace quorvane {

// Asks a yes-or-no question on the controlling terminal (not on standard input, which may carry
// the password or a pipe): true for "y" or "yes", false for anything else. Nothing when the
// process has no terminal to ask on.
std::optional<bool> AskOnTerminal(std::string_view question);

}  // namespace quorvane
