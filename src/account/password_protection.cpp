#include "account/password_protection.h"

#include <stdlib.h>

#include "account/fallback_key_store.h"
#include "account/key_file_key_store.h"
#include "account/password_vault.h"
#include "account/secret_service_key_store.h"

namespace quorvane {
namespace {

struct ProcessVault {
  PasswordVault* vault;
  SealingKeyPlace place;
};

// Chosen once per process. Without a session bus address libsecret would try to start a bus
// of its own, so the Secret Service is asked only when there is one. The stores and the vault
// are never destroyed: a Secret Service call that ran past its deadline may still be going on
// when the process ends.
const ProcessVault& DefaultVault() {
  static const ProcessVault vault = []() -> ProcessVault {
    SealingKeyStore* const key_file = new KeyFileKeyStore(KeyFileKeyStore::DefaultPath());
    const char* bus = getenv("DBUS_SESSION_BUS_ADDRESS");
    if (bus == nullptr || *bus == '\0') {
      return {new PasswordVault(*key_file), SealingKeyPlace::kKeyFileWithoutBus};
    }
    auto* const secret_service = new SecretServiceKeyStore();
    if (!secret_service->Answers()) {
      return {new PasswordVault(*key_file), SealingKeyPlace::kKeyFileWithoutSecretService};
    }
    return {new PasswordVault(*new FallbackKeyStore(*secret_service, *key_file)),
            SealingKeyPlace::kSecretService};
  }();
  return vault;
}

}  // namespace

std::string ProtectPassword(std::string_view password) {
  return DefaultVault().vault->Protect(password);
}

std::string RecoverPassword(std::string_view stored) {
  return RecoverRememberedPassword(stored).password;
}

RecoveredPassword RecoverRememberedPassword(std::string_view stored) {
  // Nothing to unseal: no reason to reach for the key, or the Secret Service.
  if (stored.empty()) {
    return {};
  }
  return DefaultVault().vault->RecoverWithOutcome(stored);
}

SealingKeyPlace SealingKeyPlaceInUse() {
  return DefaultVault().place;
}

}  // namespace quorvane
