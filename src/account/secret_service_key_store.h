#pragma once

#include <chrono>
#include <optional>

#include "account/sealing_key_store.h"

namespace quorvane {

// The sealing key in the desktop's Secret Service (GNOME Keyring, KWallet, KeePassXC) through
// libsecret, as hex text under the schema "org.quorvane.SealingKey". A call that gets no answer
// within the deadline counts as failed: a hung service or an unlock prompt nobody answers never
// holds the caller longer than that (the call itself is cancelled and left to end on its own).
class SecretServiceKeyStore final : public SealingKeyStore {
 public:
  explicit SecretServiceKeyStore(std::chrono::milliseconds deadline = std::chrono::seconds(5));

  // Whether a Secret Service answers a lookup on the session bus within the deadline.
  bool Answers();

  std::optional<SealingKey> Load() override;
  std::optional<SealingKey> StoreIfAbsent(const SealingKey& candidate) override;

 private:
  std::chrono::milliseconds deadline_;
};

}  // namespace quorvane
