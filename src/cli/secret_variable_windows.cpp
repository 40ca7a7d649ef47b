#include <stdlib.h>
#include <windows.h>

#include <cwchar>
#include <string>

#include "account/secret_text.h"
#include "cli/secret_variable.h"

// Windows keeps the environment in UTF-16; the C runtime's narrow copy holds it in the ANSI code
// page, where a password's characters outside that page are lost. The wide copy is read, and
// both copies are wiped.
namespace quorvane {

std::optional<std::string> TakeSecretVariable(const char* name) {
  const std::wstring wide_name(name, name + std::char_traits<char>::length(name));
  wchar_t* value = _wgetenv(wide_name.c_str());
  if (value == nullptr) {
    return std::nullopt;
  }
  const int units = static_cast<int>(std::wcslen(value));
  const int length = WideCharToMultiByte(CP_UTF8, 0, value, units, nullptr, 0, nullptr, nullptr);
  std::string taken(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, value, units, taken.data(), length, nullptr, nullptr);
  SecureZeroMemory(value, static_cast<std::size_t>(units) * sizeof(wchar_t));
  if (char* narrow = getenv(name); narrow != nullptr) {
    WipeBytes(narrow, std::char_traits<char>::length(narrow));
  }
  return taken;
}

}  // namespace quorvane
