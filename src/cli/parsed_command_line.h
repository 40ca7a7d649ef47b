#pragma once

#include <optional>

#include "cli/cli_options.h"

namespace quorvane {

// The options, or the exit status when there is nothing to run: 0 after the help was shown, 2
// after a message on standard error saying what is wrong with the command line.
struct ParsedCommandLine {
  std::optional<CliOptions> options;
  int exit_status = 0;
};

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

}  // namespace quorvane
