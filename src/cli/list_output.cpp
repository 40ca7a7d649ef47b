#include "cli/list_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "cli/exit_status.h"
#include "cli/terminal_text.h"

namespace quorvane {

int WriteList(CliSession& session, const CliOptions& options) {
  const std::string text = WriteTable(session.window.Table(), options.format);
  if (!options.output) {
    const std::string shown = ShownOn(stdout, text);
    std::fwrite(shown.data(), 1, shown.size(), stdout);
    return std::fflush(stdout) == 0 ? kExitDone : kExitFailed;
  }
  std::ofstream file(*options.output, std::ios::binary | std::ios::trunc);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  file.close();
  if (!file) {
    std::fprintf(stderr, "quorvane-cli: cannot write the list to %s: %s\n", options.output->c_str(),
                 std::strerror(errno));
    return kExitFailed;
  }
  return kExitDone;
}

}  // namespace quorvane
