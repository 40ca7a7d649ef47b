#include "without_root_rights.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace quorvane::test {
namespace {

constexpr std::uint32_t Bit(int capability) {
  return std::uint32_t{1} << capability;
}

// All below 32, so they sit in the first word of the capability sets.
constexpr std::uint32_t kFileRights =
    Bit(CAP_DAC_OVERRIDE) | Bit(CAP_DAC_READ_SEARCH) | Bit(CAP_FOWNER);

// The raw calls, since they change the calling thread alone.
bool GetCapabilities(__user_cap_data_struct (&data)[2]) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return syscall(SYS_capget, &header, data) == 0;
}

bool SetCapabilities(__user_cap_data_struct (&data)[2]) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

WithoutRootRights::WithoutRootRights() {
  __user_cap_data_struct data[2]{};
  if (!GetCapabilities(data)) {
    return;
  }
  saved_effective_[0] = data[0].effective;
  saved_effective_[1] = data[1].effective;
  data[0].effective &= ~kFileRights;
  lowered_ = SetCapabilities(data);
}

WithoutRootRights::~WithoutRootRights() {
  __user_cap_data_struct data[2]{};
  if (!lowered_ || !GetCapabilities(data)) {
    return;
  }
  data[0].effective = saved_effective_[0];
  data[1].effective = saved_effective_[1];
  SetCapabilities(data);
}

}  // namespace quorvane::test
