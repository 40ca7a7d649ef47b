#include "desktop_session.h"

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorvane::test {
namespace {

bool OnPath(const std::string& program) {
  const char* path = getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  for (std::size_t begin = 0; begin <= dirs.size();) {
    std::size_t end = dirs.find(':', begin);
    if (end == std::string::npos) {
      end = dirs.size();
    }
    const std::filesystem::path candidate =
        std::filesystem::path(dirs.substr(begin, end - begin)) / program;
    if (access(candidate.c_str(), X_OK) == 0) {
      return true;
    }
    begin = end + 1;
  }
  return false;
}

}  // namespace

bool DesktopSessionToolsInstalled() {
  return OnPath("dbus-run-session") && OnPath("gnome-keyring-daemon") && OnPath("timeout");
}

int RunInDesktopSession(const DesktopSession& session, const std::string& filter) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string filter_option = "--gtest_filter=" + filter;
  std::vector<std::string> args = {"timeout", "-k", "5", "120", "dbus-run-session"};
  args.insert(args.end(), session.bus_options.begin(), session.bus_options.end());
  args.insert(args.end(),
              {"--", "sh", "-c",
               "echo quorvane-test | gnome-keyring-daemon --unlock --components=secrets "
               ">/dev/null 2>&1 || exit 77; "
               // The daemon may take its name on the bus only after its starter has returned.
               "n=0; until dbus-send --session --print-reply --dest=org.freedesktop.DBus "
               "/org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner "
               "string:org.freedesktop.secrets 2>/dev/null | grep -q true; do "
               "n=$((n+1)); [ $n -gt 200 ] && exit 77; sleep 0.05; done; "
               "exec \"$0\" --gtest_also_run_disabled_tests \"$1\"",
               self, filter_option});
  const pid_t child = fork();
  if (child < 0) {
    return -1;
  }
  if (child == 0) {
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
      setenv(name, session.home.c_str(), 1);
    }
    setenv("XDG_RUNTIME_DIR", session.runtime.c_str(), 1);
    for (const auto& [name, value] : session.environment) {
      setenv(name.c_str(), value.c_str(), 1);
    }
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    std::vector<char*> argv;
    for (std::string& arg : args) {
      argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    execvp("timeout", argv.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
    return -1;
  }
  return WEXITSTATUS(status);
}

}  // namespace quorvane::test
