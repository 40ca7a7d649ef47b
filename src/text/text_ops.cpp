#include "text/text_ops.h"

#include <cstdint>
#include <cstring>

#include "text/gbk_boundary.h"

namespace quorvane {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsAsciiAlphanumeric(unsigned char byte) {
  return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= 'a' && byte <= 'z');
}

template <typename KeepByte>
std::string Encode(std::string_view text, KeepByte keep) {
  std::string out(text.size() * 3, '\0');
  char* next = out.data();
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (keep(byte)) {
      *next++ = c;
    } else {
      *next++ = '%';
      *next++ = kHexDigits[byte >> 4];
      *next++ = kHexDigits[byte & 0x0F];
    }
  }
  out.resize(static_cast<std::size_t>(next - out.data()));
  return out;
}

constexpr char kFullWidthSpaceByte = '\xA1';  // a full-width space is two of these

// Length of the space character at `pos` (a boundary), or 0 when another character is there.
std::size_t SpaceLength(std::string_view text, std::size_t pos) {
  if (text[pos] == ' ') {
    return 1;
  }
  if (text[pos] == kFullWidthSpaceByte && pos + 1 < text.size() &&
      text[pos + 1] == kFullWidthSpaceByte) {
    return 2;
  }
  return 0;
}

bool IsLineBreakOrTab(char byte) {
  return byte == '\t' || byte == '\n' || byte == '\r';
}

// Position of the first TAB, LF or CR byte at or after `pos`, or the end. Eight bytes none of
// which is below 0x0E are passed over at once: pages have long runs without a line break.
std::size_t NextLineBreakOrTab(std::string_view text, std::size_t pos) {
  constexpr std::uint64_t kEachByte = 0x0101010101010101;
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  for (; pos + 8 <= text.size(); pos += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + pos, sizeof word);
    if (((word - kEachByte * 0x0E) & ~word & kHighBits) == 0) {
      continue;
    }
    for (std::size_t i = 0; i < 8; ++i) {
      if (IsLineBreakOrTab(text[pos + i])) {
        return pos + i;
      }
    }
  }
  for (; pos < text.size(); ++pos) {
    if (IsLineBreakOrTab(text[pos])) {
      return pos;
    }
  }
  return text.size();
}

std::string_view WithoutOuterSpaces(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    const std::size_t space = SpaceLength(text, begin);
    if (space == 0) {
      break;
    }
    begin += space;
  }
  // Only the tail made of space bytes can be trimmed, so the walk over characters that decides
  // where it ends starts at the character holding the last other byte.
  std::size_t walk = begin;
  const std::size_t last_other = text.find_last_not_of(" \xA1");
  if (last_other != std::string_view::npos && last_other >= begin) {
    walk = gbk::BoundaryAtOrBefore(text, begin, last_other);
  }
  std::size_t end = walk;
  while (walk < text.size()) {
    const std::size_t space = SpaceLength(text, walk);
    walk += space != 0 ? space : gbk::CharLength(text, walk);
    if (space == 0) {
      end = walk;
    }
  }
  return text.substr(begin, end - begin);
}

}  // namespace

std::string PercentEncode(std::string_view text) {
  return Encode(text, IsAsciiAlphanumeric);
}

std::string PercentEncodeAll(std::string_view text) {
  return Encode(text, [](unsigned char) { return false; });
}

std::string TrimSpaces(std::string_view text) {
  return std::string(WithoutOuterSpaces(text));
}

std::string CleanTitle(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  std::size_t copied = 0;  // everything before this is in `kept`
  // No such byte can be the second byte of a character, so each one is dropped where it stands.
  for (std::size_t pos = NextLineBreakOrTab(text, 0); pos < text.size();
       pos = NextLineBreakOrTab(text, pos + 1)) {
    kept.append(text.substr(copied, pos - copied));
    copied = pos + 1;
  }
  kept.append(text.substr(copied));
  const std::string_view trimmed = WithoutOuterSpaces(kept);
  const auto begin = static_cast<std::size_t>(trimmed.data() - kept.data());
  kept.resize(begin + trimmed.size());
  kept.erase(0, begin);
  return kept;
}

}  // namespace quorvane
