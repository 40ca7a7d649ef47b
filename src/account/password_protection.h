#pragma once

#include <string>
#include <string_view>

#include "account/recovered_password.h"

namespace quorvane {

// The remembered password's stored form: sealed for this user, then scrambled into letters and
// digits. The sealing key lives in the desktop's Secret Service when one answers on the session
// bus, else in ~/.local/share/quorvane/sealing.key (see PasswordVault for a vault on a store of
// one's own). Safe on any thread; the first call of the process may wait for the Secret Service
// for a few seconds at most.
//
// Empty when no key can be had: the password is then not remembered, never kept in clear.
std::string ProtectPassword(std::string_view password);
// The password back from its stored form; empty for an empty text or a value that bears the
// marks of our seal but does not unseal with any key at hand. A value that was never sealed is
// read as its unscrambled bytes, up to the first zero byte.
std::string RecoverPassword(std::string_view stored);
// The same, telling why nothing came back.
RecoveredPassword RecoverRememberedPassword(std::string_view stored);

// Where this process keeps the sealing key (chosen at the first use of the three above).
enum class SealingKeyPlace {
  kKeyFileWithoutBus,            // no session bus address: the key file only
  kKeyFileWithoutSecretService,  // a bus, but no Secret Service answered on it: the key file only
  kSecretService,                // the Secret Service, with the key file behind it
};
SealingKeyPlace SealingKeyPlaceInUse();

}  // namespace quorvane
