#include "net/text_ops.h"

#include "net/gbk_boundary.h"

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

}  // namespace

std::string PercentEncode(std::string_view text) {
  return Encode(text, IsAsciiAlphanumeric);
}

std::string PercentEncodeAll(std::string_view text) {
  return Encode(text, [](unsigned char) { return false; });
}

std::string TrimSpaces(std::string_view text) {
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
  return std::string(text.substr(begin, end - begin));
}

std::string CleanTitle(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  std::size_t known = 0;   // a character boundary no later than the byte being looked at
  std::size_t copied = 0;  // everything before this is in `kept`
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    if (!IsLineBreakOrTab(text[pos])) {
      continue;
    }
    // Such a byte ends its character either way, so the next one begins after it.
    if (gbk::BoundaryAtOrBefore(text, known, pos) == pos) {
      kept.append(text.substr(copied, pos - copied));
      copied = pos + 1;
    }
    known = pos + 1;
  }
  kept.append(text.substr(copied));
  return TrimSpaces(kept);
}

}  // namespace quorvane
