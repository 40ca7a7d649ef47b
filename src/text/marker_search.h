#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// GBK text, its characters as text/gbk_boundary.h defines them (a lead byte 0x81-0xFE and the
// byte after it, when that can follow it; 0x80 is the euro sign on its own). Every search here
// walks characters, so a match never begins on the second byte of a character.

// Offset of the first `marker` at or after `from` (a character boundary), or npos. An empty
// marker is never found, so every operation below treats it as missing.
std::size_t FindMarker(std::string_view text, std::string_view marker, std::size_t from = 0);
bool ContainsMarker(std::string_view text, std::string_view marker);

// The text between the first `left` and the next `right` after it; empty when either is missing.
std::string TextBetween(std::string_view text, std::string_view left, std::string_view right);

// Cuts `text` at every `separator`: the piece before the first one (even when empty), the pieces
// between, and the piece after the last one only when it is not empty. Empty text gives none.
std::vector<std::string_view> CutAtMarker(std::string_view text, std::string_view separator);

}  // namespace quorvane
