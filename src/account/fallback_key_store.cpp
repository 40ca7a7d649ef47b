#include "account/fallback_key_store.h"

namespace quorvane {

FallbackKeyStore::FallbackKeyStore(SealingKeyStore& preferred, SealingKeyStore& fallback)
    : preferred_(preferred), fallback_(fallback) {}

std::optional<SealingKey> FallbackKeyStore::Load() {
  if (std::optional<SealingKey> key = preferred_.Load()) {
    return key;
  }
  return fallback_.Load();
}

std::optional<SealingKey> FallbackKeyStore::StoreIfAbsent(const SealingKey& candidate) {
  if (std::optional<SealingKey> key = Load()) {
    return key;
  }
  if (std::optional<SealingKey> key = preferred_.StoreIfAbsent(candidate)) {
    return key;
  }
  return fallback_.StoreIfAbsent(candidate);
}

}  // namespace quorvane
