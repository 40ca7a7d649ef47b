#pragma once

#include <optional>

#include "account/sealing_key_store.h"

namespace quorvane {

// A preferred store with a second one behind it: the key is read from the first that holds one,
// and kept in the first that takes it. So a Secret Service that answers but will not store (a
// locked keyring whose unlock prompt cannot be shown) still leaves a key file to fall back on,
// and a key kept in the file on an earlier run without a desktop is still found.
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
