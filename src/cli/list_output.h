#pragma once

#include "cli/cli_options.h"
#include "cli/cli_session.h"

namespace quorvane {

// Whether --output can be written, asked before the run so that a run's results are never lost
// to an unwritable file found only at its end: done, or usage with a message. Standard output
// needs no asking.
int CheckListOutput(const CliOptions& options);

// Whether a list of `rows` rows can be written in the chosen format, asked before its check so
// that a run is never lost to a workbook too short for it: done, or usage with a message.
int CheckListFits(const CliOptions& options, std::size_t rows);

// Writes the list in the chosen format to --output or standard output, by WriteOutputFile's
// rules; with --changes only the rows whose standing the check changed (normal after demoted or
// demoted after normal). A list that is not `whole` (the listing broke off) goes to standard
// output but never to a file. Done, or failed with a message when any byte could not be written.
int WriteList(CliSession& session, const CliOptions& options, bool whole = true);

}  // namespace quorvane
