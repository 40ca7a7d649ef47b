#include "watch/command_runner.h"

namespace quorvane {

std::string CommandComplaint(const CommandResult& result) {
  if (result.exit_status == -1 && result.out.empty() && result.err.empty()) {
    return "找不到这个程序，或者它无法启动";
  }
  std::string text = result.err.empty() ? result.out : result.err;
  const std::size_t end = text.find_last_not_of(" \t\r\n");
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text.empty() ? "退出状态 " + std::to_string(result.exit_status) : text;
}

}  // namespace quorvane
