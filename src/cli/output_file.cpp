#include "cli/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "cli/terminal_text.h"
#include "settings/private_files.h"

namespace quorvane {
namespace {

// The mode a new file gets from open(): 0666 less the umask, read without changing it (umask()
// would, for every thread, for a moment).
mode_t NewFileMode() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("Umask:")) {
      return 0666 & ~static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    }
  }
  return 0644;
}

// 0 when every byte reached the stream and it was flushed, else the errno of what failed.
int WriteStream(std::FILE* stream, std::string_view bytes) {
  errno = 0;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
  if (std::fflush(stream) != 0 || !written || std::ferror(stream) != 0) {
    const int error = errno != 0 ? errno : EIO;
    // Said by the caller, once: not again when the program ends.
    std::clearerr(stream);
    return error;
  }
  return 0;
}

// A device or a FIFO cannot be replaced: it is opened by its own name (/dev/stdout leads through
// /proc to a pipe that has no path) and written in place.
int WriteInPlace(const std::string& name, std::string_view bytes) {
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (file == nullptr) {
    return errno;
  }
  const int error = WriteStream(file, bytes);
  return std::fclose(file) != 0 && error == 0 ? errno : error;
}

}  // namespace

int WhyOutputNotWritable(const std::string& name) {
  if (name == kStandardOutputName) {
    return 0;
  }
  struct stat info {};
  if (stat(name.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) {
      return EISDIR;
    }
    if (access(name.c_str(), W_OK) != 0) {
      return errno;
    }
    if (!S_ISREG(info.st_mode)) {
      return 0;
    }
  } else if (errno != ENOENT) {
    return errno;
  }
  const std::filesystem::path target = WriteTargetOf(name);
  if (target.empty()) {
    return ELOOP;
  }
  // The file is written beside the target and renamed over it: the directory must take a file.
  const std::filesystem::path probe = WritePrivateTempFile(target, "");
  if (probe.empty()) {
    return errno;
  }
  std::error_code ignored;
  std::filesystem::remove(probe, ignored);
  return 0;
}

OutputFailure WriteOutputFile(const std::string& name, std::string_view bytes) {
  if (name == kStandardOutputName) {
    return {WriteStandardOutput(bytes), {}};
  }
  struct stat info {};
  const bool exists = stat(name.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) {
    return {EISDIR, "；什么也没有写入"};
  }
  if (exists && !S_ISREG(info.st_mode)) {
    return {WriteInPlace(name, bytes), {}};
  }
  const std::filesystem::path target = WriteTargetOf(name);
  if (target.empty()) {
    return {ELOOP, "；没有创建文件"};
  }
  // A file there keeps its mode; a new one gets the mode any new file would.
  const int error = ReplaceFile(target, bytes, exists ? info.st_mode & 07777 : NewFileMode());
  if (error == 0) {
    return {};
  }
  return {error, exists ? "；文件保持原样" : "；没有创建文件"};
}

int WriteStandardOutput(std::string_view bytes) {
  return WriteStream(stdout, ShownOn(stdout, bytes));
}

}  // namespace quorvane
