#include "tableio/scratch_file.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace quorvane {

ScratchFile::ScratchFile() {
  std::error_code error;
  std::string pattern =
      (std::filesystem::temp_directory_path(error) / "quorvane-list-XXXXXX.xlsx").string();
  const int fd = mkstemps(pattern.data(), 5);
  if (fd >= 0) {
    close(fd);
    path_ = std::move(pattern);
  }
}

ScratchFile::~ScratchFile() {
  if (!path_.empty()) {
    unlink(path_.c_str());
  }
}

}  // namespace quorvane
