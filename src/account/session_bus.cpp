#include "account/session_bus.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <string>

namespace quorvane {
namespace {

// A D-Bus address value: bytes other than these few are written as "%" and two hex digits.
std::string EscapedAddressValue(const std::string& value) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string escaped;
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) != 0 || c == '-' || c == '_' || c == '/' || c == '.' || c == '*') {
      escaped += c;
    } else {
      escaped += '%';
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0xF];
    }
  }
  return escaped;
}

}  // namespace

std::filesystem::path UserSessionBusPath() {
  if (const char* runtime = getenv("XDG_RUNTIME_DIR"); runtime != nullptr && runtime[0] == '/') {
    return std::filesystem::path(runtime) / "bus";
  }
  return std::filesystem::path("/run/user") / std::to_string(getuid()) / "bus";
}

void AdoptUserSessionBus() {
  if (const char* bus = getenv("DBUS_SESSION_BUS_ADDRESS"); bus != nullptr && *bus != '\0') {
    return;
  }
  const std::filesystem::path socket = UserSessionBusPath();
  struct stat info {};
  // Only a bus of this user's own: another's would be handed the key's lookup.
  if (stat(socket.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode) || info.st_uid != getuid()) {
    return;
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + EscapedAddressValue(socket.string())).c_str(),
         1);
}

}  // namespace quorvane
