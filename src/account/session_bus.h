#pragma once

#include <filesystem>

namespace quorvane {

// Where this user's session bus listens while a desktop session (or systemd's user manager)
// runs: $XDG_RUNTIME_DIR/bus, else /run/user/UID/bus. A job that cron or a timer starts has
// neither DBUS_SESSION_BUS_ADDRESS nor XDG_RUNTIME_DIR, yet the bus of the user's session is
// there and holds the Secret Service that keeps the sealing key.
std::filesystem::path UserSessionBusPath();

// When DBUS_SESSION_BUS_ADDRESS is unset or empty and a socket of this user is at
// UserSessionBusPath(), sets the variable to it, so that the Secret Service is asked there.
// Sets an environment variable: call it before any other thread starts.
void AdoptUserSessionBus();

}  // namespace quorvane
