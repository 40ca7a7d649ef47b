#include "settings/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "settings/file_descriptor.h"

namespace quorvane {
namespace {

// What mkostemp puts in place of "XXXXXX".
constexpr std::size_t kTempSuffixLength = 6;
// As many links as the kernel follows in one path (its ELOOP limit).
constexpr int kMaxLinkHops = 40;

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

int OpenForReading(const std::filesystem::path& path) {
  return open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
}

FileBytes ReadSmallFile(const std::filesystem::path& path, std::size_t limit) {
  FileBytes result;
  const FileDescriptor file(OpenForReading(path));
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

namespace {

// WritePrivateTempFile with the file mode given.
std::filesystem::path WriteTempFile(const std::filesystem::path& beside, std::string_view bytes,
                                    mode_t mode) {
  std::string name =
      (DirectoryOf(beside) / ("." + beside.filename().string() + ".XXXXXX")).string();
  const FileDescriptor file(mkostemp(name.data(), O_CLOEXEC));
  if (!file.valid()) {
    return {};
  }
  if (fchmod(file.get(), mode) != 0 || !WriteAll(file.get(), bytes) || fsync(file.get()) != 0) {
    const int error = errno;
    unlink(name.c_str());
    errno = error;
    return {};
  }
  return name;
}

}  // namespace

std::filesystem::path WritePrivateTempFile(const std::filesystem::path& beside,
                                           std::string_view bytes) {
  return WriteTempFile(beside, bytes, 0600);
}

void RemoveLeftoverTempFiles(const std::filesystem::path& path) {
  const std::string prefix = "." + path.filename().string() + ".";
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(DirectoryOf(path), error)) {
    const std::string name = entry.path().filename().string();
    if (name.size() == prefix.size() + kTempSuffixLength && name.starts_with(prefix) &&
        std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                    [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }) &&
        entry.is_regular_file(error) && !entry.is_symlink(error)) {
      unlink(entry.path().c_str());
    }
  }
}

std::filesystem::path WriteTargetOf(const std::filesystem::path& path) {
  std::filesystem::path target = path;
  for (int hops = 0; hops < kMaxLinkHops; ++hops) {
    std::error_code error;
    const std::filesystem::path next = std::filesystem::read_symlink(target, error);
    if (error) {
      // Not a link (or nothing there): the file itself.
      return target;
    }
    target = next.is_absolute() ? next : DirectoryOf(target) / next;
  }
  return {};
}

int ReplaceFile(const std::filesystem::path& target, std::string_view bytes, mode_t mode) {
  const std::filesystem::path temp = WriteTempFile(target, bytes, mode);
  if (temp.empty()) {
    return errno;
  }
  if (rename(temp.c_str(), target.c_str()) != 0) {
    const int error = errno;
    unlink(temp.c_str());
    return error;
  }
  SyncDirectoryOf(target);
  return 0;
}

void SyncDirectoryOf(const std::filesystem::path& path) {
  const FileDescriptor dir(open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid()) {
    fsync(dir.get());
  }
}

int MoveUnlessPresent(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
    return errno;
  }
  SyncDirectoryOf(to);
  return 0;
}

void MarkHidden(const std::filesystem::path& /*path*/) {}

}  // namespace quorvane
