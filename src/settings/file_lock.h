#pragma once

#include <filesystem>

#include "settings/file_descriptor.h"

namespace quorvane {

// An exclusive lock on the file at `path` (created, mode 0600, when missing) from construction to
// the end of its scope, waiting for any other holder, in this process or another. The lock goes
// with the process, so one that is killed never leaves it held.
class FileLock {
 public:
  explicit FileLock(const std::filesystem::path& path);

  // False when the lock file cannot be opened or locked (say, in a read-only directory).
  bool held() const { return held_; }

 private:
  FileDescriptor file_;
  bool held_ = false;
};

}  // namespace quorvane
