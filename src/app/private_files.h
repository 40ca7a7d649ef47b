#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace quorvane {

// The bytes of a small file of ours. Only a regular file is read, so a FIFO or a device put in
// its place never blocks the reader.
struct FileBytes {
  enum class Status { kRead, kMissing, kFailed };
  Status status = Status::kFailed;
  std::string bytes;
};

// kMissing when nothing is at `path`; kFailed when it cannot be opened or read, is not a regular
// file or holds more than `limit` bytes.
FileBytes ReadSmallFile(const std::filesystem::path& path, std::size_t limit);

// Writes `bytes` to a new file of mode 0600 in the directory of `beside`, flushed to the disk,
// and gives its path; the empty path when that fails (nothing is left behind then). The caller
// renames or links it into place.
std::filesystem::path WritePrivateTempFile(const std::filesystem::path& beside,
                                           std::string_view bytes);

// Flushes the directory of `path` to the disk, so that a rename or link in it survives a crash.
void SyncDirectoryOf(const std::filesystem::path& path);

}  // namespace quorvane
