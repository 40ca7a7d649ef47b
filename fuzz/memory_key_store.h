#pragma once

#include <optional>

#include "account/sealing_key_store.h"

// A sealing key kept in memory only: no file, no keyring.
class MemoryKeyStore final : public quorvane::SealingKeyStore {
 public:
  std::optional<quorvane::SealingKey> Load() override { return key_; }
  std::optional<quorvane::SealingKey> StoreIfAbsent(
      const quorvane::SealingKey& candidate) override {
    if (!key_) {
      key_ = candidate;
    }
    return key_;
  }

 private:
  std::optional<quorvane::SealingKey> key_;
};
