#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "account/key_file_key_store.h"
#include "account/password_vault.h"
#include "account/recovered_password.h"

namespace quorvane {

// Where a vault keeps its sealing key.
enum class SealingKeyPlace {
  kKeyFileWithoutBus,            // no session bus address: the key file only
  kKeyFileWithoutSecretService,  // a bus, but no Secret Service answered on it: the key file only
  kSecretService,                // the Secret Service, with the key file behind it
};

// The user's remembered secrets in their stored form: sealed, then scrambled into letters and
// digits (see PasswordVault). A session owns one; safe on any thread.
class UserVault {
 public:
  // The key in the desktop's Secret Service when one answers on the session bus, else in
  // $XDG_DATA_HOME/quorvane/sealing.key; chosen here, once. Without a session bus address
  // libsecret would start a bus of its own, so the Secret Service is asked only when there is
  // one; asking may wait for it for a few seconds at most.
  UserVault();
  // The key in `key_file` alone.
  explicit UserVault(std::filesystem::path key_file);
  UserVault(const UserVault&) = delete;
  UserVault& operator=(const UserVault&) = delete;
  ~UserVault();

  // Empty when no key can be had: the secret is then not remembered, never kept in clear.
  std::string Protect(std::string_view secret);
  // The secret back from its stored form; empty for an empty text or a value that bears the
  // marks of our seal but does not unseal with any key at hand. A value that was never sealed is
  // read as its unscrambled bytes, up to the first zero byte.
  std::string Recover(std::string_view stored);
  // The same, telling why nothing came back.
  RecoveredPassword RecoverWithOutcome(std::string_view stored);

  SealingKeyPlace Place() const { return place_; }

 private:
  KeyFileKeyStore key_file_;
  std::unique_ptr<SealingKeyStore> secret_service_;
  std::unique_ptr<SealingKeyStore> preferred_;
  SealingKeyPlace place_ = SealingKeyPlace::kKeyFileWithoutBus;
  std::unique_ptr<PasswordVault> vault_;
};

}  // namespace quorvane
