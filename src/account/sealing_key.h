#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace quorvane {

// The per-user key that seals the remembered password; wiped from memory when it goes.
class SealingKey {
 public:
  static constexpr std::size_t kSize = 32;

  // A fresh random key; nullopt when no random source can be had.
  static std::optional<SealingKey> Random();
  // The key held in `bytes`; nullopt unless there are exactly kSize of them.
  static std::optional<SealingKey> FromBytes(std::string_view bytes);

  SealingKey(const SealingKey&) = default;
  SealingKey& operator=(const SealingKey&) = default;
  ~SealingKey();

  const unsigned char* data() const { return bytes_.data(); }
  std::string_view view() const {
    return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()};
  }
  bool operator==(const SealingKey& other) const { return bytes_ == other.bytes_; }

 private:
  SealingKey() = default;

  std::array<unsigned char, kSize> bytes_{};
};

}  // namespace quorvane
