#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// How a command ended and what it wrote.
struct CommandResult {
  int exit_status = -1;  // -1 when it could not be started (not found, say) or a signal ended it
  std::string out;
  std::string err;
};

// Runs `command` (its first word looked up in PATH, nothing through a shell) to its end, with
// `input` on its standard input. The platform's file implements it.
CommandResult RunCommand(const std::vector<std::string>& command, std::string_view input = {});

// The command's standard error, else its standard output, trimmed, for a message; when it could
// not be started, or failed saying nothing, the seller is told so ("退出状态 1").
std::string CommandComplaint(const CommandResult& result);

}  // namespace quorvane
