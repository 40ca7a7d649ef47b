#pragma once

#include <filesystem>
#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>

#include "outcome/result.h"
#include "settings/setting_entry.h"

namespace quorvane {

// ok.ini: INI text in GBK, read and written with the rules of the Windows profile functions so
// that a file from either platform reads the same (see ini_text.h). Every write replaces the
// file atomically and writes are serialised, between threads and between processes, so no crash
// or race leaves a half-written file or loses another write. Failures are silent: a missing or
// unreadable file reads as empty, a write that cannot be made changes nothing.
//
// A symbolic link at the path stays a link: the file it leads to is what is replaced. A UTF-8
// byte-order mark at the start of the file (as some editors save it) is passed over by reading
// and kept by writing.
class SettingsFile {
 public:
  explicit SettingsFile(std::filesystem::path path);

  const std::filesystem::path& Path() const { return path_; }

  // Leading bytes <= 32 of section and key are skipped; an empty one reads nothing. The value
  // is cut at 10239 bytes (one byte less when the cut would split a two-byte character).
  std::string ReadSetting(std::string_view section, std::string_view key) const;
  // Creates the file, the section and the key as needed; the file is kept at mode 0600. A file
  // that is there but cannot be read (no right to read it, not a regular file, over 16 MiB) is
  // left as it is. A write that did not happen says why (kUnreadable, kWriteFailed).
  Status WriteSetting(std::string_view section, std::string_view key, std::string_view value);
  // Several keys of one section in one replacement of the file: a reader, in any process, sees
  // all of them changed or none, and so does the next start after a crash. When any one of them
  // cannot be written, none is.
  Status WriteSettings(std::string_view section, std::initializer_list<SettingEntry> entries);

 private:
  std::filesystem::path path_;
  std::mutex write_lock_;
};

}  // namespace quorvane
