#pragma once

#include <string>

namespace quorvane {

// The bytes of a small file of ours. Only a regular file is read, so a FIFO or a device put in
// its place never blocks the reader.
struct FileBytes {
  enum class Status { kRead, kMissing, kFailed };
  Status status = Status::kFailed;
  std::string bytes;
};

}  // namespace quorvane
