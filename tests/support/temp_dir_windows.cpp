#include <windows.h>

#include <string>
#include <system_error>

#include "temp_dir.h"

namespace quorvane::test {

TempDir::TempDir() {
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (unsigned attempt = 0; attempt < 1000; ++attempt) {
    const std::filesystem::path candidate =
        base / ("quorvane-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                std::to_string(GetTickCount64()) + "-" + std::to_string(attempt));
    if (CreateDirectoryW(candidate.c_str(), nullptr) != 0) {
      path_ = candidate;
      return;
    }
  }
  throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                          "CreateDirectoryW");
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

// Qt on Windows keeps its runtime files in the user's temporary folder, which is Wine's or
// Windows' own to clear: there is no runtime directory to stand in for.
std::unique_ptr<TempDir> OwnRuntimeDirWhenNone() {
  return nullptr;
}

}  // namespace quorvane::test
