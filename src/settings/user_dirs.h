#pragma once

#include <filesystem>

namespace quorvane {

// The user's base directories: $XDG_CONFIG_HOME and $XDG_DATA_HOME when they hold an absolute
// path (a relative one is ignored, as the XDG rules say), else ~/.config and ~/.local/share.
std::filesystem::path UserConfigHome();
std::filesystem::path UserDataHome();

// Creates `dir` and whichever of its parents are missing, each with mode 0700 (as the XDG rules
// ask of the directories they name), whatever the umask; directories that are there keep their
// mode. True when `dir` is a directory afterwards, also when it already was one.
bool MakePrivateDirectory(const std::filesystem::path& dir);

}  // namespace quorvane
