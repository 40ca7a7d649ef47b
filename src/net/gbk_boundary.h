#pragma once

#include <cstddef>
#include <string_view>

namespace quorvane::gbk {

inline bool IsLeadByte(char byte) {
  return static_cast<unsigned char>(byte) >= 0x80;
}

// The last character boundary at or before `pos`, given that `known` (<= pos) is one.
//
// A byte below 0x80 always ends its character (it is either a character of its own or the
// second byte of one), so the position after it is a boundary. From there a run of bytes of
// 0x80 and above pairs up two by two, and `pos` is a boundary exactly when the run before it
// has even length. Only that run is looked at, so a caller that moves `known` forward past
// every position it has tested scans each byte at most once.
inline std::size_t BoundaryAtOrBefore(std::string_view text, std::size_t known, std::size_t pos) {
  std::size_t run_start = pos;
  while (run_start > known && IsLeadByte(text[run_start - 1])) {
    --run_start;
  }
  return (pos - run_start) % 2 == 0 ? pos : pos - 1;
}

// Length of the character that begins at `pos` (< text.size()): 1 for a byte below 0x80 and
// for a lead byte that ends the text, else 2.
inline std::size_t CharLength(std::string_view text, std::size_t pos) {
  return IsLeadByte(text[pos]) && pos + 1 < text.size() ? 2 : 1;
}

}  // namespace quorvane::gbk
