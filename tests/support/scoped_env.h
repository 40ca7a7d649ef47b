#pragma once

#include <optional>
#include <string>

namespace quorvane::test {

// Sets an environment variable (or unsets it, for a null value) for the length of a scope and
// puts back what was there before.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

}  // namespace quorvane::test
