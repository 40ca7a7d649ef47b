#pragma once

#include <filesystem>
#include <optional>

#include "account/sealing_key_store.h"

namespace quorvane {

// The sealing key in a file only its owner may read (mode 0600, in a directory of mode 0700),
// for machines without a Secret Service. The file is created once and never rewritten while it
// holds a key, so two processes starting at once end up with the same key.
class KeyFileKeyStore final : public SealingKeyStore {
 public:
  explicit KeyFileKeyStore(std::filesystem::path file);

  // $XDG_DATA_HOME/quorvane/sealing.key (~/.local/share/quorvane/sealing.key).
  static std::filesystem::path DefaultPath();

  std::optional<SealingKey> Load() override;
  std::optional<SealingKey> StoreIfAbsent(const SealingKey& candidate) override;

 private:
  std::filesystem::path file_;
};

}  // namespace quorvane
