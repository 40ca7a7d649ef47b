#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// The remembered password's stored form: sealed for this user, then scrambled into letters and
// digits. Safe on any thread.
std::string ProtectPassword(std::string_view password);
// The password back from its stored form; empty for an empty text or a value sealed by us that
// no longer unseals. A value that was never sealed is read as the scrambled bytes themselves.
std::string RecoverPassword(std::string_view stored);

}  // namespace quorvane
