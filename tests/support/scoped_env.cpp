#include "scoped_env.h"

#include <stdlib.h>

namespace quorvane::test {
namespace {

void Put(const std::string& name, const char* value) {
  if (value == nullptr) {
    unsetenv(name.c_str());
  } else {
    setenv(name.c_str(), value, 1);
  }
}

}  // namespace

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
  if (const char* old = getenv(name); old != nullptr) {
    saved_ = old;
  }
  Put(name_, value);
}

ScopedEnv::~ScopedEnv() {
  Put(name_, saved_ ? saved_->c_str() : nullptr);
}

}  // namespace quorvane::test
