#include "account/password_protection.h"

#include <stdlib.h>

#include "account/fallback_key_store.h"
#include "account/key_file_key_store.h"
#include "account/password_vault.h"
#include "account/secret_service_key_store.h"

namespace quorvane {
namespace {

// Chosen once per process. Without a session bus address libsecret would try to start a bus
// of its own, so the Secret Service is asked only when there is one. The stores and the vault
// are never destroyed: a Secret Service call that ran past its deadline may still be going on
// when the process ends.
PasswordVault& DefaultVault() {
  static PasswordVault* const vault = [] {
    SealingKeyStore* const key_file = new KeyFileKeyStore(KeyFileKeyStore::DefaultPath());
    const char* bus = getenv("DBUS_SESSION_BUS_ADDRESS");
    if (bus == nullptr || *bus == '\0') {
      return new PasswordVault(*key_file);
    }
    auto* const secret_service = new SecretServiceKeyStore();
    if (!secret_service->Answers()) {
      return new PasswordVault(*key_file);
    }
    return new PasswordVault(*new FallbackKeyStore(*secret_service, *key_file));
  }();
  return *vault;
}

}  // namespace

std::string ProtectPassword(std::string_view password) {
  return DefaultVault().Protect(password);
}

std::string RecoverPassword(std::string_view stored) {
  // Nothing to unseal: no reason to reach for the key, or the Secret Service.
  if (stored.empty()) {
    return {};
  }
  return DefaultVault().Recover(stored);
}

}  // namespace quorvane
