#include "account/user_vault.h"

#include <stdlib.h>

#include "account/fallback_key_store.h"
#include "account/secret_service_key_store.h"

namespace quorvane {

UserVault::UserVault() : key_file_(KeyFileKeyStore::DefaultPath()) {
  const char* bus = getenv("DBUS_SESSION_BUS_ADDRESS");
  if (bus == nullptr || *bus == '\0') {
    vault_ = std::make_unique<PasswordVault>(key_file_);
    return;
  }
  auto secret_service = std::make_unique<SecretServiceKeyStore>();
  if (!secret_service->Answers()) {
    place_ = SealingKeyPlace::kKeyFileWithoutSecretService;
    vault_ = std::make_unique<PasswordVault>(key_file_);
    return;
  }
  place_ = SealingKeyPlace::kSecretService;
  preferred_ = std::make_unique<FallbackKeyStore>(*secret_service, key_file_);
  secret_service_ = std::move(secret_service);
  vault_ = std::make_unique<PasswordVault>(*preferred_);
}

UserVault::UserVault(std::filesystem::path key_file)
    : key_file_(std::move(key_file)), vault_(std::make_unique<PasswordVault>(key_file_)) {}

UserVault::~UserVault() = default;

std::string UserVault::Protect(std::string_view secret) {
  return vault_->Protect(secret);
}

std::string UserVault::Recover(std::string_view stored) {
  return RecoverWithOutcome(stored).password;
}

RecoveredPassword UserVault::RecoverWithOutcome(std::string_view stored) {
  // Nothing to unseal: no reason to reach for the key, or the Secret Service.
  if (stored.empty()) {
    return {};
  }
  return vault_->RecoverWithOutcome(stored);
}

}  // namespace quorvane
