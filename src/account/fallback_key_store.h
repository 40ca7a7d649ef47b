#pragma once

#include <optional>

#include "account/sealing_key_store.h"

namespace quorvane {

// A preferred store with a second one behind it: a new key is kept in the first that takes it,
// so a Secret Service that answers but will not store (a locked keyring whose unlock prompt
// cannot be shown) still leaves a key file to fall back on. A key in the fallback is the key
// whenever there is one, also where the preferred store holds another: it was made where the
// preferred one could not be had (a login without a desktop), and it is the key that a job
// without a desktop can reach, so sealing with it keeps such jobs working after every login in
// the desktop too. Values sealed with the preferred store's key still unseal (LoadEvery).
class FallbackKeyStore final : public SealingKeyStore {
 public:
  FallbackKeyStore(SealingKeyStore& preferred, SealingKeyStore& fallback);

  std::optional<SealingKey> Load() override;
  std::optional<SealingKey> StoreIfAbsent(const SealingKey& candidate) override;
  // Both stores' keys: a value sealed where only the key file could be had (a login without a
  // desktop) still unseals once the Secret Service holds a key too.
  std::vector<SealingKey> LoadEvery() override;

 private:
  SealingKeyStore& preferred_;
  SealingKeyStore& fallback_;
};

}  // namespace quorvane
