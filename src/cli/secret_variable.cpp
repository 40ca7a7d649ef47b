#include "cli/secret_variable.h"

#include <stdlib.h>

#include "account/secret_text.h"

namespace quorvane {

std::optional<std::string> TakeSecretVariable(const char* name) {
  char* value = getenv(name);
  if (value == nullptr) {
    return std::nullopt;
  }
  std::string taken(value);
  WipeBytes(value, taken.size());
  return taken;
}

}  // namespace quorvane
