#include "history/history_file_rules.h"

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

#include "history/history_schema.h"
#include "history/sqlite_failure.h"
#include "settings/file_descriptor.h"
#include "settings/private_files.h"

namespace quorvane {
namespace {

using Cause = HistoryError::Cause;

// SQLite's file header: its first 16 bytes, and the application id, big-endian, at byte 68.
constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};
constexpr std::size_t kApplicationIdAt = 68;

// Whether the file at `path` (links followed) begins with the header of a history of ours.
bool HasOurHeader(const std::filesystem::path& path) {
  const FileDescriptor file(OpenForReading(path));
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
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status link = fs::symlink_status(path, error);
  if (error == std::errc::no_such_file_or_directory) {
    return std::monostate{};
  }
  if (error) {
    return HistoryProblem(Cause::kCannotLookAt, path, error.message());
  }
  if (fs::is_symlink(link)) {
    if (!fs::is_regular_file(fs::status(path, error)) || !HasOurHeader(path)) {
      return HistoryProblem(Cause::kForeignLink, path);
    }
    return std::monostate{};
  }
  if (!fs::is_regular_file(link)) {
    return HistoryProblem(Cause::kNotAFile, path);
  }
  return std::monostate{};
}

}  // namespace quorvane
