#pragma once

#include "cli/cli_options.h"
#include "cli/cli_session.h"

namespace quorvane {

// Writes the list in the chosen format to --output or standard output. Done, or failed with a
// message when the file cannot be written.
int WriteList(CliSession& session, const CliOptions& options);

}  // namespace quorvane
