#include "app/held_token.h"

#include <utility>

namespace quorvane {

std::string HeldToken::Get() const {
  std::lock_guard guard(lock_);
  return token_;
}

void HeldToken::Set(std::string token) {
  std::lock_guard guard(lock_);
  token_ = std::move(token);
}

}  // namespace quorvane
