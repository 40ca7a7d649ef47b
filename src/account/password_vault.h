#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "account/recovered_password.h"
#include "account/sealing_key.h"
#include "account/sealing_key_store.h"

namespace quorvane {

// Seals the remembered password under the per-user key of one key store and scrambles it into
// the text ok.ini holds (XChaCha20-Poly1305: a version byte, a random nonce, the ciphertext).
// The key is fetched once and kept for the life of the vault; safe on any thread.
class PasswordVault {
 public:
  explicit PasswordVault(SealingKeyStore& store);
  PasswordVault(const PasswordVault&) = delete;
  PasswordVault& operator=(const PasswordVault&) = delete;

  // The stored form of `password`. Empty when no key can be had: then nothing is remembered,
  // rather than the password in clear. Creates and stores the key on first use.
  std::string Protect(std::string_view password);
  // The password back: empty for empty text and for a value that bears the marks of our seal
  // but does not unseal (changed, cut short, another user's, a key that is gone), so that the
  // user is asked again; a value never sealed gives its unscrambled bytes up to the first zero
  // byte. Every key the store holds is tried. Never creates a key.
  std::string Recover(std::string_view stored);
  // The same, telling why nothing came back.
  RecoveredPassword RecoverWithOutcome(std::string_view stored);

 private:
  std::optional<SealingKey> Key(bool create);

  SealingKeyStore& store_;
  std::mutex lock_;
  std::optional<SealingKey> key_;
};

}  // namespace quorvane
