#pragma once

#include "cli/cli_options.h"
#include "cli/cli_session.h"

namespace quorvane {

// Without --user, a session remembered by the window's web login stands for the seller: it is
// loaded and nothing is sent. Otherwise logs in as the window's login button does, with the
// account of --user or, without it, the one remembered in ok.ini with its remembered password; a
// success is remembered the same way. Each run of quorvane-cli is a process of its own with no
// cookies yet, so every command on the seller centre logs in first. An exit status: done, failed
// (refused), or usage (no account or no password to be had).
int LogInSeller(CliSession& session, const CliOptions& options);

}  // namespace quorvane
