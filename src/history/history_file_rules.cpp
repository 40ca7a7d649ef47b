#include "history/history_file_rules.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "history/history_schema.h"
#include "history/sqlite_failure.h"
#include "settings/file_descriptor.h"

namespace quorvane {
namespace {

using Cause = HistoryError::Cause;

// SQLite's file header: its first 16 bytes, and the application id, big-endian, at byte 68.
constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};
constexpr std::size_t kApplicationIdAt = 68;

// Whether the file at `path` (links followed) begins with the header of a history of ours.
bool HasOurHeader(const std::filesystem::path& path) {
  const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!file.valid()) {
    return false;
  }
  std::array<unsigned char, kApplicationIdAt + 4> header{};
  if (read(file.get(), header.data(), header.size()) != static_cast<ssize_t>(header.size())) {
    return false;
  }
  if (std::memcmp(header.data(), kSqliteMagic.data(), kSqliteMagic.size()) != 0) {
    return false;
  }
  std::uint32_t id = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    id = (id << 8) | header[kApplicationIdAt + i];
  }
  return id == static_cast<std::uint32_t>(kHistoryApplicationId);
}

}  // namespace

HistoryStatus HistoryFileProblem(const std::filesystem::path& path) {
  struct stat link {};
  if (lstat(path.c_str(), &link) != 0) {
    if (errno == ENOENT) {
      return std::monostate{};
    }
    return HistoryProblem(Cause::kCannotLookAt, path, std::strerror(errno));
  }
  struct stat info {};
  const bool reached = stat(path.c_str(), &info) == 0;
  if (S_ISLNK(link.st_mode)) {
    if (!reached || !S_ISREG(info.st_mode) || !HasOurHeader(path)) {
      return HistoryProblem(Cause::kForeignLink, path);
    }
    return std::monostate{};
  }
  if (!S_ISREG(link.st_mode)) {
    return HistoryProblem(Cause::kNotAFile, path);
  }
  return std::monostate{};
}

}  // namespace quorvane
