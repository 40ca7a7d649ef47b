#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <system_error>

#include "app/settings.h"
#include "app/user_dirs.h"

namespace quorvane {
namespace {

constexpr const char* kFileName = "ok.ini";

// Tried by creating a file there, since that is what a write does: permission bits, a
// read-only mount and the rights of the caller all count.
bool CanCreateFilesIn(const std::filesystem::path& dir) {
  std::string probe = (dir / ".ok.ini.probe.XXXXXX").string();
  const int fd = mkostemp(probe.data(), O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  close(fd);
  unlink(probe.c_str());
  return true;
}

std::filesystem::path ProgramDirectory() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

}  // namespace

std::filesystem::path DefaultSettingsPath() {
  return DefaultSettingsPath(ProgramDirectory());
}

std::filesystem::path DefaultSettingsPath(const std::filesystem::path& program_dir) {
  if (const char* dir = getenv("QUORVANE_SETTINGS_DIR"); dir != nullptr && *dir != '\0') {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    return std::filesystem::path(dir) / kFileName;
  }
  if (!program_dir.empty() && CanCreateFilesIn(program_dir)) {
    return program_dir / kFileName;
  }
  const std::filesystem::path config = UserConfigHome() / "quorvane";
  MakePrivateDirectory(config);
  return config / kFileName;
}

}  // namespace quorvane
