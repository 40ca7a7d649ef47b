#pragma once

#include <cstddef>
#include <string_view>

namespace quorvane::gbk {

// What a character is, for the codec and for every text operation alike (code page 936): a byte
// 0x81-0xFE followed by a byte 0x40-0x7E or 0x80-0xFE is one two-byte character; every other
// byte is a character of its own (ASCII, 0x80 the euro sign, 0xFF, and a lead byte whose next
// byte cannot follow it, which then stands alone and leaves that byte its own character).

inline bool IsLeadByte(char byte) {
  const auto value = static_cast<unsigned char>(byte);
  return value >= 0x81 && value <= 0xFE;
}

inline bool IsTrailByte(char byte) {
  const auto value = static_cast<unsigned char>(byte);
  return value >= 0x40 && value <= 0xFE && value != 0x7F;
}

// Length of the character that begins at `pos` (< text.size()): 2 for a lead byte followed by a
// byte that can follow it, else 1.
inline std::size_t CharLength(std::string_view text, std::size_t pos) {
  return IsLeadByte(text[pos]) && pos + 1 < text.size() && IsTrailByte(text[pos + 1]) ? 2 : 1;
}

// The last character boundary at or before `pos` (<= text.size()), given that `known` (<= pos)
// is one.
//
// A byte that is no lead byte always ends its character (it is either a character of its own or
// the second byte of one), so the position after it is a boundary. From there a run of lead bytes
// pairs up two by two (each can follow another), so `pos` inside or right after such a run is a
// boundary when the run before it has even length, and when it is odd, exactly when the byte at
// `pos` cannot be the second byte of the run's last lead byte. Only that run is looked at, so a
// caller that moves `known` forward past every position it has tested scans each byte at most
// once.
inline std::size_t BoundaryAtOrBefore(std::string_view text, std::size_t known, std::size_t pos) {
  std::size_t run_start = pos;
  while (run_start > known && IsLeadByte(text[run_start - 1])) {
    --run_start;
  }
  if ((pos - run_start) % 2 == 0) {
    return pos;
  }
  return pos < text.size() && IsTrailByte(text[pos]) ? pos - 1 : pos;
}

}  // namespace quorvane::gbk
