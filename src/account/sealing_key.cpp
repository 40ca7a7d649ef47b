#include "account/sealing_key.h"

#include <sodium.h>

#include <cstring>

#include "account/sodium_ready.h"

namespace quorvane {

static_assert(SealingKey::kSize == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);

std::optional<SealingKey> SealingKey::Random() {
  if (!SodiumReady()) {
    return std::nullopt;
  }
  SealingKey key;
  crypto_aead_xchacha20poly1305_ietf_keygen(key.bytes_.data());
  return key;
}

std::optional<SealingKey> SealingKey::FromBytes(std::string_view bytes) {
  if (bytes.size() != kSize) {
    return std::nullopt;
  }
  SealingKey key;
  std::memcpy(key.bytes_.data(), bytes.data(), kSize);
  return key;
}

SealingKey::~SealingKey() {
  sodium_memzero(bytes_.data(), bytes_.size());
}

}  // namespace quorvane
