#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// The remembered password's stored form: sealed for this user, then scrambled into letters and
// digits. The sealing key lives in the desktop's Secret Service when one answers on the session
// bus, else in ~/.local/share/quorvane/sealing.key (see PasswordVault for a vault on a store of
// one's own). Safe on any thread; the first call of the process may wait for the Secret Service
// for a few seconds at most.
//
// Empty when no key can be had: the password is then not remembered, never kept in clear.
std::string ProtectPassword(std::string_view password);
// The password back from its stored form; empty for an empty text or a value sealed by us that
// no longer unseals. A value that was never sealed is read as its unscrambled bytes, up to the
// first zero byte.
std::string RecoverPassword(std::string_view stored);

}  // namespace quorvane
