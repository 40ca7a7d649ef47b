#include "account/fallback_key_store.h"

#include <algorithm>

namespace quorvane {

FallbackKeyStore::FallbackKeyStore(SealingKeyStore& preferred, SealingKeyStore& fallback)
    : preferred_(preferred), fallback_(fallback) {}

std::optional<SealingKey> FallbackKeyStore::Load() {
  if (std::optional<SealingKey> key = fallback_.Load()) {
    return key;
  }
  return preferred_.Load();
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

std::vector<SealingKey> FallbackKeyStore::LoadEvery() {
  std::vector<SealingKey> keys = preferred_.LoadEvery();
  for (const SealingKey& key : fallback_.LoadEvery()) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
      keys.push_back(key);
    }
  }
  return keys;
}

}  // namespace quorvane
