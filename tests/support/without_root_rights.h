#pragma once

#include <cstdint>

namespace quorvane::test {

// While it lives, the calling thread is refused whatever file permissions refuse, even when the
// tests run as root: it lowers the capabilities that let root past permission bits, for this
// thread only, and raises them again at the end of its scope.
class WithoutRootRights {
 public:
  WithoutRootRights();
  ~WithoutRootRights();
  WithoutRootRights(const WithoutRootRights&) = delete;
  WithoutRootRights& operator=(const WithoutRootRights&) = delete;

 private:
  std::uint32_t saved_effective_[2] = {0, 0};
  bool lowered_ = false;
};

}  // namespace quorvane::test
