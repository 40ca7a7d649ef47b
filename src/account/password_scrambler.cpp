#include "account/password_scrambler.h"

#include <sodium.h>

#include <array>
#include <cstddef>

#include "account/sodium_ready.h"

namespace quorvane {
namespace {

constexpr unsigned kMasks = 6;
constexpr unsigned kBase = 62;

static_assert(ScrambleAlphabet.size() == kBase);

constexpr std::array<unsigned char, 256> PositionTable() {
  std::array<unsigned char, 256> positions{};
  for (std::size_t i = 0; i < ScrambleAlphabet.size(); ++i) {
    positions[static_cast<unsigned char>(ScrambleAlphabet[i])] = static_cast<unsigned char>(i);
  }
  return positions;
}

// Characters outside the alphabet stay at 0.
constexpr std::array<unsigned char, 256> kPositions = PositionTable();

// The highest position of a pair's second character: the high part (at most 4) in steps of 8,
// plus the mask.
constexpr unsigned kMaxSecondPosition = 4 * 8 + kMasks - 1;

unsigned PositionOf(char c) {
  return kPositions[static_cast<unsigned char>(c)];
}

// libsodium's generator is safe on any thread. Without it the mask stays 0, which still
// scrambles and unscrambles.
unsigned RandomMask() {
  return SodiumReady() ? randombytes_uniform(kMasks) : 0;
}

}  // namespace

std::string Scramble(std::string_view bytes) {
  return Scramble(bytes, RandomMask);
}

std::string Scramble(std::string_view bytes, const std::function<unsigned()>& draw_mask) {
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const char byte : bytes) {
    const unsigned r = draw_mask() % kMasks;
    const unsigned x = static_cast<unsigned char>(byte) ^ r;
    text += ScrambleAlphabet[x % kBase];
    text += ScrambleAlphabet[(x / kBase) * 8 + r];
  }
  return text;
}

bool IsScrambledText(std::string_view text) {
  if (text.size() % 2 != 0) {
    return false;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (ScrambleAlphabet.find(text[i]) == std::string_view::npos ||
        (i % 2 == 1 && PositionOf(text[i]) > kMaxSecondPosition)) {
      return false;
    }
  }
  return true;
}

std::string Unscramble(std::string_view text) {
  std::string bytes;
  bytes.reserve((text.size() + 1) / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const unsigned m = PositionOf(text[i]);
    const unsigned k = i + 1 < text.size() ? PositionOf(text[i + 1]) : 0;
    const unsigned q = k / 8;
    const unsigned r = k - 8 * q;
    bytes += static_cast<char>(((q * kBase + m) % 256) ^ r);
  }
  return bytes;
}

}  // namespace quorvane
