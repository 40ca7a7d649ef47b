#include "account/password_vault.h"

#include <sodium.h>

#include <cstddef>

#include "account/password_scrambler.h"
#include "account/sodium_ready.h"

namespace quorvane {
namespace {

constexpr unsigned char kVersion = 1;
constexpr std::string_view kLabel = "quorvane ok.ini pass v1";
constexpr std::size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr std::size_t kHeaderBytes = 1 + kNonceBytes;

const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* Bytes(std::string& text) {
  return reinterpret_cast<unsigned char*>(text.data());
}

// Ours: our version byte and room for a nonce and a tag.
bool IsSealedByUs(std::string_view bytes) {
  return bytes.size() >= kHeaderBytes + kTagBytes &&
         static_cast<unsigned char>(bytes[0]) == kVersion;
}

}  // namespace

PasswordVault::PasswordVault(SealingKeyStore& store) : store_(store) {}

std::optional<SealingKey> PasswordVault::Key(bool create) {
  const std::lock_guard<std::mutex> hold(lock_);
  if (!key_) {
    key_ = store_.Load();
  }
  if (!key_ && create) {
    if (const std::optional<SealingKey> candidate = SealingKey::Random()) {
      key_ = store_.StoreIfAbsent(*candidate);
    }
  }
  return key_;
}

std::string PasswordVault::Protect(std::string_view password) {
  if (!SodiumReady()) {
    return {};
  }
  const std::optional<SealingKey> key = Key(true);
  if (!key) {
    return {};
  }
  std::string sealed(kHeaderBytes + password.size() + kTagBytes, '\0');
  sealed[0] = static_cast<char>(kVersion);
  randombytes_buf(Bytes(sealed) + 1, kNonceBytes);
  crypto_aead_xchacha20poly1305_ietf_encrypt(Bytes(sealed) + kHeaderBytes, nullptr, Bytes(password),
                                             password.size(), Bytes(kLabel), kLabel.size(), nullptr,
                                             Bytes(sealed) + 1, key->data());
  return Scramble(sealed);
}

std::string PasswordVault::Recover(std::string_view stored) {
  if (stored.empty()) {
    return {};
  }
  std::string bytes = Unscramble(stored);
  if (!IsSealedByUs(bytes)) {
    // Never sealed: the bytes are the password, as far as a zero byte.
    const std::size_t zero = bytes.find('\0');
    if (zero != std::string::npos) {
      sodium_memzero(bytes.data() + zero, bytes.size() - zero);
      bytes.resize(zero);
    }
    return bytes;
  }
  const std::optional<SealingKey> key = SodiumReady() ? Key(false) : std::nullopt;
  if (!key) {
    return {};
  }
  std::string password(bytes.size() - kHeaderBytes - kTagBytes, '\0');
  const std::string_view ciphertext = std::string_view(bytes).substr(kHeaderBytes);
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(
          Bytes(password), nullptr, nullptr, Bytes(ciphertext), ciphertext.size(), Bytes(kLabel),
          kLabel.size(), Bytes(bytes) + 1, key->data()) != 0) {
    return {};
  }
  return password;
}

}  // namespace quorvane
