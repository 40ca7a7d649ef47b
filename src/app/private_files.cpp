#include "app/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "app/file_descriptor.h"

namespace quorvane {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::filesystem::path DirectoryOf(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

}  // namespace

FileBytes ReadSmallFile(const std::filesystem::path& path, std::size_t limit) {
  FileBytes result;
  const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!file.valid()) {
    result.status = errno == ENOENT ? FileBytes::Status::kMissing : FileBytes::Status::kFailed;
    return result;
  }
  struct stat info {};
  if (fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<unsigned long long>(info.st_size) > limit) {
    return result;
  }
  // The file may grow while it is read: reading one byte past the limit is enough to notice.
  result.bytes.resize(std::min<std::size_t>(static_cast<std::size_t>(info.st_size), limit) + 1);
  std::size_t filled = 0;
  for (;;) {
    if (filled == result.bytes.size()) {
      if (filled > limit) {
        break;
      }
      result.bytes.resize(std::min(filled * 2, limit + 1));
    }
    const ssize_t got =
        read(file.get(), result.bytes.data() + filled, result.bytes.size() - filled);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      result.bytes.clear();
      return result;
    }
    if (got == 0) {
      break;
    }
    filled += static_cast<std::size_t>(got);
  }
  if (filled > limit) {
    result.bytes.clear();
    return result;
  }
  result.bytes.resize(filled);
  result.status = FileBytes::Status::kRead;
  return result;
}

std::filesystem::path WritePrivateTempFile(const std::filesystem::path& beside,
                                           std::string_view bytes) {
  std::string name =
      (DirectoryOf(beside) / ("." + beside.filename().string() + ".XXXXXX")).string();
  const FileDescriptor file(mkostemp(name.data(), O_CLOEXEC));
  if (!file.valid()) {
    return {};
  }
  if (fchmod(file.get(), 0600) != 0 || !WriteAll(file.get(), bytes) || fsync(file.get()) != 0) {
    unlink(name.c_str());
    return {};
  }
  return name;
}

void SyncDirectoryOf(const std::filesystem::path& path) {
  const FileDescriptor dir(open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid()) {
    fsync(dir.get());
  }
}

}  // namespace quorvane
