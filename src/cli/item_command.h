#pragma once

#include "cli/cli_options.h"
#include "cli/cli_session.h"

namespace quorvane {

// quorvane-cli delist and delete: what 下架选中宝贝 and 删除选中宝贝 do with ticked rows, done with
// the ids of the command line, after a login. delete first asks on the terminal unless --yes
// (usage without a terminal to ask on; failed when the answer is no). Failed without a token or
// when a post fails.
int RunItemCommand(CliSession& session, const CliOptions& options);

}  // namespace quorvane
