#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace quorvane::test {

// Whether the tools of a desktop session are installed: dbus-run-session, gnome-keyring-daemon
// and timeout, on PATH.
bool DesktopSessionToolsInstalled();

// What a test run inside a desktop session is given.
struct DesktopSession {
  std::filesystem::path home;            // HOME and the XDG data, config and cache homes
  std::filesystem::path runtime;         // XDG_RUNTIME_DIR
  std::vector<std::string> bus_options;  // for dbus-run-session, a --config-file=... say
  std::vector<std::pair<std::string, std::string>> environment;  // further variables to set
};

// Runs this test program's tests that match `filter`, disabled ones included, in a desktop
// session of their own: a private session bus with an unlocked GNOME Keyring on it, all under a
// two-minute limit. The exit status: 0 when they passed, 77 when the keyring would not start.
int RunInDesktopSession(const DesktopSession& session, const std::string& filter);

}  // namespace quorvane::test
