#pragma once

#include "cli/cli_options.h"

namespace quorvane {

// quorvane-cli history [ID…] [--since DATE]: the verdicts the history keeps, of the given items
// or of every item, oldest first, as a table on standard output.
int RunHistory(const CliOptions& options);

}  // namespace quorvane
