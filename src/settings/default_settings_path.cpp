#include "settings/default_settings_path.h"

#include <stdlib.h>

#include <system_error>

#include "settings/user_dirs.h"

namespace quorvane {
namespace {

constexpr const char* kFileName = "ok.ini";

std::filesystem::path ProgramDirectory() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

// Anything at all under that name, a link that leads nowhere included: the seller put it there.
bool SomethingNamed(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::symlink_status(path, error).type() !=
         std::filesystem::file_type::not_found;
}

// CMake leaves its cache at the top of every build tree, and a program built there sits at or
// below it.
bool InBuildTree(const std::filesystem::path& program_dir) {
  std::error_code error;
  for (std::filesystem::path dir = program_dir;; dir = dir.parent_path()) {
    if (std::filesystem::is_regular_file(dir / "CMakeCache.txt", error)) {
      return true;
    }
    if (dir == dir.parent_path()) {
      return false;
    }
  }
}

}  // namespace

std::filesystem::path DefaultSettingsPath() {
  return DefaultSettingsPath(ProgramDirectory());
}

std::filesystem::path DefaultSettingsPath(const std::filesystem::path& program_dir) {
  if (const char* dir = getenv("QUORVANE_SETTINGS_DIR"); dir != nullptr && *dir != '\0') {
    MakePrivateDirectory(dir);
    return std::filesystem::path(dir) / kFileName;
  }
  if (!program_dir.empty() &&
      (SomethingNamed(program_dir / kFileName) || InBuildTree(program_dir))) {
    return program_dir / kFileName;
  }
  const std::filesystem::path config = UserConfigHome() / "quorvane";
  MakePrivateDirectory(config);
  return config / kFileName;
}

}  // namespace quorvane
