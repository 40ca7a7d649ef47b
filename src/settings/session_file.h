#pragma once

#include <filesystem>

namespace quorvane {

// Where the web login's session is remembered: $XDG_DATA_HOME/quorvane/session, readable by its
// owner only, in a directory of mode 0700.
std::filesystem::path RememberedSessionPath();

// Removes the remembered session, if there is one.
void ForgetRememberedSession();

}  // namespace quorvane
