#include "account/password_scrambler.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>

namespace quorvane {
namespace {

std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) {
    bytes += static_cast<char>(b);
  }
  return bytes;
}

unsigned Position(char c) {
  return static_cast<unsigned>(ScrambleAlphabet.find(c));
}

TEST(ScrambleAlphabet, HoldsEveryDigitAndLetterOnce) {
  ASSERT_EQ(ScrambleAlphabet.size(), 62u);
  for (int c = 0; c < 256; ++c) {
    const bool alphanumeric = std::isalnum(c) != 0 && c < 128;
    EXPECT_EQ(ScrambleAlphabet.find(static_cast<char>(c)) != std::string_view::npos, alphanumeric)
        << c;
  }
  for (const char c : ScrambleAlphabet) {
    EXPECT_EQ(ScrambleAlphabet.find(c), ScrambleAlphabet.rfind(c)) << c;
  }
}

TEST(Scramble, EveryByteComesBackUnderEveryMask) {
  const std::string bytes = AllBytes();
  for (unsigned mask = 0; mask < 6; ++mask) {
    const std::string text = Scramble(bytes, [mask] { return mask; });
    EXPECT_EQ(Unscramble(text), bytes) << "mask " << mask;
  }
}

TEST(Scramble, Byte255WithMask5IsThePairAtPositions2And37) {
  const std::string text = Scramble("\xFF", [] { return 5u; });
  ASSERT_EQ(text.size(), 2u);
  EXPECT_EQ(Position(text[0]), 2u);
  EXPECT_EQ(Position(text[1]), 37u);
}

TEST(Scramble, RandomDrawsGiveLettersAndDigitsThatComeBack) {
  std::mt19937 random(11);
  for (int round = 0; round < 200; ++round) {
    std::string bytes(random() % 64, '\0');
    for (char& byte : bytes) {
      byte = static_cast<char>(random() % 256);
    }
    const std::string text = Scramble(bytes);
    ASSERT_EQ(text.size(), 2 * bytes.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      ASSERT_NE(ScrambleAlphabet.find(text[i]), std::string_view::npos) << text;
      if (i % 2 == 1) {
        EXPECT_LE(Position(text[i]), 37u) << text;
      }
    }
    EXPECT_EQ(Unscramble(text), bytes);
  }
}

TEST(Scramble, SameBytesTwiceUsuallyDiffer) {
  const std::string bytes(32, 'p');
  EXPECT_NE(Scramble(bytes), Scramble(bytes));
}

TEST(Unscramble, OddLengthLastCharacterIsItsPosition) {
  for (const char c : ScrambleAlphabet) {
    const std::string decoded = Unscramble(std::string("Zb") + c);
    ASSERT_EQ(decoded.size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>(decoded[1]), Position(c)) << c;
  }
}

TEST(Unscramble, CharactersOutsideTheAlphabetCountAsPosition0) {
  const char zero = ScrambleAlphabet[0];
  EXPECT_EQ(Unscramble("!~"), Unscramble(std::string{zero, zero}));
  EXPECT_EQ(Unscramble("a\xC4"), Unscramble(std::string{'a', zero}));
  EXPECT_EQ(Unscramble(""), "");
}

}  // namespace
}  // namespace quorvane
