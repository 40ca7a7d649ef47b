#pragma once

#include <string>

#include "cli/cli_session.h"

namespace quorvane {

// Fills the list with the rows of a list written before (by --output or the window's export),
// in whichever of the formats it is. Done, or usage with a message naming the file and what is
// wrong with it.
int LoadList(CliSession& session, const std::string& path);

}  // namespace quorvane
