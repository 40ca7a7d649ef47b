#include <windows.h>

#include <array>

#include "tableio/scratch_file.h"

// The file is made in the user's %TEMP%, whose ACL (from the user's profile) lets only the user,
// the administrators and the system in.
namespace quorvane {
namespace {

// The name in the ANSI code page, or empty when some character of it has no place there: a
// best-fit stand-in would name another file.
std::string AnsiName(const std::wstring& wide) {
  BOOL lossy = FALSE;
  const int length =
      WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                          nullptr, 0, nullptr, &lossy);
  std::string name(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  if (length <= 0 || lossy ||
      WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                          name.data(), length, nullptr, &lossy) != length ||
      lossy) {
    return {};
  }
  return name;
}

}  // namespace

ScratchFile::ScratchFile() {
  std::array<wchar_t, MAX_PATH + 1> directory{};
  std::array<wchar_t, MAX_PATH + 1> name{};
  const DWORD length = GetTempPathW(static_cast<DWORD>(directory.size()), directory.data());
  // Makes the file, under a name no other file has.
  if (length == 0 || length > directory.size() ||
      GetTempFileNameW(directory.data(), L"qvl", 0, name.data()) == 0) {
    return;
  }
  path_ = AnsiName(name.data());
  if (path_.empty()) {
    DeleteFileW(name.data());
  }
}

ScratchFile::~ScratchFile() {
  if (!path_.empty()) {
    DeleteFileA(path_.c_str());
  }
}

}  // namespace quorvane
