#include <windows.h>
// After windows.h, which it needs.
#include <bcrypt.h>
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <system_error>

#include "settings/private_files.h"
#include "settings/windows_error.h"

// Files on Windows: a new file takes the ACL its folder passes on, which in the user's profile
// (%APPDATA%, %LOCALAPPDATA%) lets only the user, the administrators and the system in, so the
// modes asked for have nothing to add there.
namespace quorvane {
namespace {

constexpr std::size_t kTempSuffixLength = 6;
// Names a new temporary file may try before giving up: each one is random.
constexpr int kTempNameTries = 100;

// Closes a file handle at the end of its scope.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (valid()) {
      CloseHandle(handle_);
    }
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

std::filesystem::path DirectoryOf(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

std::string RandomSuffix() {
  static constexpr char kLetters[] =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::array<unsigned char, kTempSuffixLength> random{};
  BCryptGenRandom(nullptr, random.data(), static_cast<ULONG>(random.size()),
                  BCRYPT_USE_SYSTEM_PREFERRED_RNG);
  std::string suffix;
  for (const unsigned char byte : random) {
    suffix += kLetters[byte % (sizeof(kLetters) - 1)];
  }
  return suffix;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 30));
    DWORD written = 0;
    if (WriteFile(file, bytes.data(), chunk, &written, nullptr) == 0 || written == 0) {
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

}  // namespace

// Binary, or the C runtime would turn CRLF into LF; Windows' FIFOs and consoles are not opened
// by a file's name, so nothing else needs asking.
int OpenForReading(const std::filesystem::path& path) {
  return _wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

FileBytes ReadSmallFile(const std::filesystem::path& path, std::size_t limit) {
  FileBytes result;
  const Handle file(CreateFileW(path.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
      result.status = FileBytes::Status::kMissing;
    }
    return result;
  }
  LARGE_INTEGER size{};
  if (GetFileType(file.get()) != FILE_TYPE_DISK || GetFileSizeEx(file.get(), &size) == 0 ||
      static_cast<unsigned long long>(size.QuadPart) > limit) {
    return result;
  }
  // The file may grow while it is read: reading one byte past the limit is enough to notice.
  result.bytes.resize(static_cast<std::size_t>(size.QuadPart) + 1);
  std::size_t filled = 0;
  for (;;) {
    if (filled == result.bytes.size()) {
      if (filled > limit) {
        break;
      }
      result.bytes.resize(std::min(filled * 2, limit + 1));
    }
    DWORD got = 0;
    if (ReadFile(file.get(), result.bytes.data() + filled,
                 static_cast<DWORD>(result.bytes.size() - filled), &got, nullptr) == 0) {
      result.bytes.clear();
      return result;
    }
    if (got == 0) {
      break;
    }
    filled += got;
  }
  if (filled > limit) {
    result.bytes.clear();
    return result;
  }
  result.bytes.resize(filled);
  result.status = FileBytes::Status::kRead;
  return result;
}

std::filesystem::path WritePrivateTempFile(const std::filesystem::path& beside,
                                           std::string_view bytes) {
  const std::filesystem::path dir = DirectoryOf(beside);
  const std::wstring prefix = L"." + beside.filename().wstring() + L".";
  for (int tries = 0; tries < kTempNameTries; ++tries) {
    std::filesystem::path name = dir / (prefix + std::filesystem::path(RandomSuffix()).wstring());
    const Handle file(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
      if (GetLastError() == ERROR_FILE_EXISTS) {
        continue;
      }
      errno = ErrnoOfLastError();
      return {};
    }
    if (!WriteAll(file.get(), bytes) || FlushFileBuffers(file.get()) == 0) {
      errno = ErrnoOfLastError();
      CloseHandle(file.get());
      DeleteFileW(name.c_str());
      return {};
    }
    return name;
  }
  errno = EEXIST;
  return {};
}

void RemoveLeftoverTempFiles(const std::filesystem::path& path) {
  const std::wstring prefix = L"." + path.filename().wstring() + L".";
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(DirectoryOf(path), error)) {
    const std::wstring name = entry.path().filename().wstring();
    if (name.size() == prefix.size() + kTempSuffixLength && name.starts_with(prefix) &&
        std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                    [](wchar_t c) { return c < 0x80 && IsCharAlphaNumericW(c) != 0; }) &&
        entry.is_regular_file(error)) {
      DeleteFileW(entry.path().c_str());
    }
  }
}

// Links on Windows are an administrator's tool, never what a seller leaves in place of a file
// of ours: a write goes to the path itself.
std::filesystem::path WriteTargetOf(const std::filesystem::path& path) {
  return path;
}

int ReplaceFile(const std::filesystem::path& target, std::string_view bytes, mode_t /*mode*/) {
  const DWORD old_attributes = GetFileAttributesW(target.c_str());
  if (old_attributes != INVALID_FILE_ATTRIBUTES && (old_attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return EISDIR;
  }
  const std::filesystem::path temp = WritePrivateTempFile(target, bytes);
  if (temp.empty()) {
    return errno;
  }
  // The rename is written through to the disk before it returns.
  if (MoveFileExW(temp.c_str(), target.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
    const int error = ErrnoOfLastError();
    DeleteFileW(temp.c_str());
    return error;
  }
  // The new file keeps what the seller sees of the old one: hidden stays hidden.
  if (old_attributes != INVALID_FILE_ATTRIBUTES) {
    SetFileAttributesW(target.c_str(),
                       old_attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
  }
  return 0;
}

int MoveUnlessPresent(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH) == 0) {
    return ErrnoOfLastError();
  }
  return 0;
}

// A rename is made durable by MOVEFILE_WRITE_THROUGH; a folder has no handle to flush.
void SyncDirectoryOf(const std::filesystem::path& /*path*/) {}

void MarkHidden(const std::filesystem::path& path) {
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN);
}

}  // namespace quorvane
