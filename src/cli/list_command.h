#pragma once

#include "cli/cli_options.h"
#include "cli/cli_session.h"

namespace quorvane {

// Logs in when the list comes from the seller centre; done at once for a shop.
int LogInForListing(CliSession& session, const CliOptions& options);

// Fills the list as 开始获取 does, from --shop or from the seller centre, and waits for the
// listing to end. Failed when a page could not be fetched: the list then holds the items of the
// pages before it.
int ListItems(CliSession& session, const CliOptions& options);

// quorvane-cli list: the listing, then the list.
int RunList(CliSession& session, const CliOptions& options);

}  // namespace quorvane
