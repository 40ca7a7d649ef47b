#pragma once

#include <optional>
#include <string>

namespace quorvane {

// The value of the environment variable `name` in UTF-8, nothing when it is not set. Its bytes
// are wiped in the process's environment once read (the variable itself stays: unsetting it
// could race with a reader on another thread).
std::optional<std::string> TakeSecretVariable(const char* name);

}  // namespace quorvane
