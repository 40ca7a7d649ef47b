#include "app/settings.h"

#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <optional>
#include <utility>

#include "app/file_lock.h"
#include "app/ini_text.h"
#include "app/private_files.h"
#include "net/gbk_boundary.h"

namespace quorvane {
namespace {

// Anything larger is not a settings file of ours; it is neither read nor rewritten.
constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;
// What a 10240-byte read buffer with its closing zero holds.
constexpr std::size_t kMaxValueBytes = 10239;

std::string_view SkipLeadingControls(std::string_view name) {
  while (!name.empty() && static_cast<unsigned char>(name.front()) <= 32) {
    name.remove_prefix(1);
  }
  return name;
}

// Every writer, in any process, holds the lock on this file beside ok.ini while it reads,
// edits and replaces the file.
std::filesystem::path LockPathFor(const std::filesystem::path& settings) {
  return settings.parent_path() / ("." + settings.filename().string() + ".lock");
}

}  // namespace

SettingsFile::SettingsFile(std::filesystem::path path) : path_(std::move(path)) {}

std::string SettingsFile::ReadSetting(std::string_view section, std::string_view key) const {
  section = SkipLeadingControls(section);
  key = SkipLeadingControls(key);
  if (section.empty() || key.empty()) {
    return {};
  }
  const FileBytes file = ReadSmallFile(path_, kMaxFileBytes);
  if (file.status != FileBytes::Status::kRead) {
    return {};
  }
  std::string value = ReadIniValue(file.bytes, section, key);
  // Cut where a character begins, so no first byte of a character is left without its second.
  if (value.size() > kMaxValueBytes) {
    value.resize(gbk::BoundaryAtOrBefore(value, 0, kMaxValueBytes));
  }
  return value;
}

void SettingsFile::WriteSetting(std::string_view section, std::string_view key,
                                std::string_view value) {
  const std::lock_guard<std::mutex> in_process(write_lock_);
  const FileLock between_processes(LockPathFor(path_));
  if (!between_processes.held()) {
    return;
  }
  const FileBytes file = ReadSmallFile(path_, kMaxFileBytes);
  if (file.status == FileBytes::Status::kFailed) {
    return;
  }
  const std::optional<std::string> text = SetIniValue(file.bytes, section, key, value);
  if (!text) {
    return;
  }
  const std::filesystem::path temp = WritePrivateTempFile(path_, *text);
  if (temp.empty()) {
    return;
  }
  if (rename(temp.c_str(), path_.c_str()) != 0) {
    unlink(temp.c_str());
    return;
  }
  SyncDirectoryOf(path_);
}

}  // namespace quorvane
