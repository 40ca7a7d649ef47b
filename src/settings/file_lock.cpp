#include "settings/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

namespace quorvane {

FileLock::FileLock(const std::filesystem::path& path)
    : file_(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) {
  if (!file_.valid()) {
    return;
  }
  int result;
  do {
    result = flock(file_.get(), LOCK_EX);
  } while (result != 0 && errno == EINTR);
  held_ = result == 0;
}

}  // namespace quorvane
