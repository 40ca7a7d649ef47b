#include "cli/terminal_question.h"

#include <cstdio>
#include <string>

namespace quorvane {

std::optional<bool> AskOnTerminal(std::string_view question) {
  std::FILE* terminal = std::fopen("/dev/tty", "r+e");
  if (terminal == nullptr) {
    return std::nullopt;
  }
  std::fwrite(question.data(), 1, question.size(), terminal);
  std::fputs(" [y/N] ", terminal);
  std::fflush(terminal);
  std::string answer;
  for (int c = std::fgetc(terminal); c != EOF && c != '\n'; c = std::fgetc(terminal)) {
    answer += static_cast<char>(c);
  }
  std::fclose(terminal);
  return answer == "y" || answer == "Y" || answer == "yes" || answer == "Yes";
}

}  // namespace quorvane
