#include "cli/password_input.h"

#include <cstdio>
#include <iostream>
#include <utility>

#include "account/secret_text.h"
#include "cli/echo_off.h"
#include "cli/secret_variable.h"

namespace quorvane {

std::optional<std::string> ReadPassword() {
  return ReadSecret("QUORVANE_PASSWORD", "密码：");
}

std::optional<std::string> ReadSecret(const char* variable, const char* prompt) {
  if (std::optional<std::string> value = TakeSecretVariable(variable)) {
    return value;
  }
  SecretText line;
  bool read = false;
  if (StdinIsTerminal()) {
    std::fputs(prompt, stderr);
    std::fflush(stderr);
    const EchoOff quiet;
    read = static_cast<bool>(std::getline(std::cin, line.get()));
    std::fputs("\n", stderr);
  } else {
    read = static_cast<bool>(std::getline(std::cin, line.get()));
  }
  if (!read) {
    return std::nullopt;
  }
  if (!line.empty() && line.get().back() == '\r') {
    line.get().pop_back();
  }
  return std::move(line.get());
}

}  // namespace quorvane
