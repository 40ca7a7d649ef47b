#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quorvane {

// The 62 characters of the stored form, each once; a character's position is its value.
inline constexpr std::string_view ScrambleAlphabet =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Bytes as letters and digits, two characters a byte, with a fresh random mask (0 to 5) in each
// pair, so the same bytes rarely give the same text twice. Safe on any thread.
std::string Scramble(std::string_view bytes);
// The same with the masks taken from `draw_mask`, whose results are used modulo 6.
std::string Scramble(std::string_view bytes, const std::function<unsigned()>& draw_mask);

// Whether `text` is one that Scramble could have made: an even number of alphabet characters,
// every second one at a position of at most 37.
bool IsScrambledText(std::string_view text);

// The bytes back. A last character without a partner decodes as if its partner were at position
// 0; a character outside the alphabet counts as position 0. Nothing is ever refused.
std::string Unscramble(std::string_view text);

}  // namespace quorvane
