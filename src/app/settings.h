#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace quorvane {

// ok.ini: INI text in GBK, read and written with the rules of the Windows profile functions so
// that a file from either platform reads the same. Every write replaces the file atomically and
// writes are serialised, so no crash or race leaves a half-written file. Failures are silent:
// a missing or unreadable file reads as empty, a write that cannot be made changes nothing.
class SettingsFile {
 public:
  explicit SettingsFile(std::filesystem::path path);

  const std::filesystem::path& Path() const { return path_; }

  // Leading bytes <= 32 of section and key are skipped; an empty one reads nothing. The value
  // is cut at 10239 bytes.
  std::string ReadSetting(std::string_view section, std::string_view key) const;
  // Creates the file, the section and the key as needed; the file is kept at mode 0600.
  void WriteSetting(std::string_view section, std::string_view key, std::string_view value);

 private:
  std::filesystem::path path_;
  mutable std::mutex lock_;
};

// Where ok.ini lives: QUORVANE_SETTINGS_DIR when set, else the program's directory when it is
// writable, else $XDG_CONFIG_HOME/quorvane (~/.config/quorvane), created as needed.
std::filesystem::path DefaultSettingsPath();

inline constexpr std::string_view kSettingsSection = "taobao";

}  // namespace quorvane
