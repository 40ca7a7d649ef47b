#include "text/html_bytes.h"

#include <libxml/HTMLparser.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace quorvane {
namespace {

// Control bytes other than the blanks stand for private-use characters from here: the parser
// would drop them as no characters of a document.
constexpr unsigned kControlStandIn = 0xE000;

constexpr bool IsHiddenControl(unsigned char byte) {
  return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r';
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// How many bytes ParserInput writes for each byte of the page: 1 for a byte that goes over as
// it is.
constexpr std::array<unsigned char, 256> kInputBytes = [] {
  std::array<unsigned char, 256> sizes{};
  for (unsigned byte = 0; byte < sizes.size(); ++byte) {
    sizes[byte] = byte >= 0x80                                        ? 2
                  : byte == '&'                                       ? 5
                  : IsHiddenControl(static_cast<unsigned char>(byte)) ? 3
                                                                      : 1;
  }
  return sizes;
}();

constexpr std::uint64_t kEveryByte = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;

// Whether one of eight bytes is below the blank or is "&", with the usual test for a byte below
// a bound (exact for whether there is one); a TAB or a line break takes the slow way too.
bool HoldsAsciiToWrite(std::uint64_t word) {
  const std::uint64_t below_space = (word - kEveryByte * 0x20) & ~word & kHighBits;
  const std::uint64_t ampersands = word ^ (kEveryByte * '&');
  return (below_space | ((ampersands - kEveryByte) & ~ampersands & kHighBits)) != 0;
}

// How many of eight bytes are 0x80 or above: their high bits, one to a byte, added up in the
// top byte by the multiplication.
std::size_t HighBytes(std::uint64_t word) {
  return static_cast<std::size_t>((((word & kHighBits) >> 7) * kEveryByte) >> 56);
}

std::uint64_t WordAt(const char* at) {
  std::uint64_t word = 0;
  std::memcpy(&word, at, sizeof word);
  return word;
}

char* WriteInputByte(char c, char* out) {
  const auto byte = static_cast<unsigned char>(c);
  switch (kInputBytes[byte]) {
    case 1:
      *out++ = c;
      break;
    case 2:
      *out++ = static_cast<char>(0xC0 | (byte >> 6));
      *out++ = static_cast<char>(0x80 | (byte & 0x3F));
      break;
    case 5:
      out = std::copy_n("&amp;", 5, out);
      break;
    default: {
      const unsigned stand_in = kControlStandIn + byte;
      *out++ = static_cast<char>(0xE0 | (stand_in >> 12));
      *out++ = static_cast<char>(0x80 | ((stand_in >> 6) & 0x3F));
      *out++ = static_cast<char>(0x80 | (stand_in & 0x3F));
    }
  }
  return out;
}

std::size_t InputSize(std::string_view bytes) {
  std::size_t size = 0;
  for (const char c : bytes) {
    size += kInputBytes[static_cast<unsigned char>(c)];
  }
  return size;
}

}  // namespace

// The page's bytes as characters of the same value (U+0000-U+00FF) in UTF-8, so that no byte is
// lost or merged, whatever the page's own encoding; control bytes as their stand-ins. "&" is
// written as "&amp;", which the parser reads back as "&", so that it decodes no reference itself.
// Every page is read this way and most of a page is ASCII that goes over as it is: the size is
// counted first and the bytes written into it, eight at a time while none of them changes.
std::string ParserInput(std::string_view page) {
  const std::size_t words = page.size() / 8 * 8;
  std::size_t size = 0;
  for (std::size_t at = 0; at < words; at += 8) {
    const std::uint64_t word = WordAt(page.data() + at);
    size += HoldsAsciiToWrite(word) ? InputSize(page.substr(at, 8)) : 8 + HighBytes(word);
  }
  size += InputSize(page.substr(words));
  std::string input(size, '\0');
  char* out = input.data();
  for (std::size_t at = 0; at < words; at += 8) {
    const std::uint64_t word = WordAt(page.data() + at);
    if ((word & kHighBits) == 0 && !HoldsAsciiToWrite(word)) {
      out = std::copy_n(page.data() + at, 8, out);
      continue;
    }
    for (const char c : page.substr(at, 8)) {
      out = WriteInputByte(c, out);
    }
  }
  for (const char c : page.substr(words)) {
    out = WriteInputByte(c, out);
  }
  return input;
}

// The page's bytes of the parser's UTF-8: every character is one that ParserInput made, so one
// byte of the page each; any other (none should come) is left out. No character is shorter than
// its byte, so the bytes are written into room of the text's length and the rest cut off.
void AppendPageBytes(std::string& bytes, const unsigned char* utf8, std::size_t length) {
  if (utf8 == nullptr || length == 0) {
    return;
  }
  const std::size_t from = bytes.size();
  bytes.resize(from + length);
  char* out = bytes.data() + from;
  const unsigned char* const end = utf8 + length;
  for (const unsigned char* at = utf8; at < end;) {
    if (*at < 0x80) {
      *out++ = static_cast<char>(*at++);
    } else if ((*at & 0xE0) == 0xC0 && end - at >= 2 && (at[1] & 0xC0) == 0x80) {
      *out++ = static_cast<char>(((*at & 0x1F) << 6) | (at[1] & 0x3F));
      at += 2;
    } else if ((*at & 0xF0) == 0xE0 && end - at >= 3 && (at[1] & 0xC0) == 0x80 &&
               (at[2] & 0xC0) == 0x80) {
      const unsigned code = ((*at & 0x0Fu) << 12) | ((at[1] & 0x3Fu) << 6) | (at[2] & 0x3Fu);
      if (code >= kControlStandIn && code < kControlStandIn + 0x20) {
        *out++ = static_cast<char>(code - kControlStandIn);
      }
      at += 3;
    } else {
      ++at;
    }
  }
  bytes.resize(static_cast<std::size_t>(out - bytes.data()));
}

void AppendPageBytes(std::string& bytes, const unsigned char* utf8) {
  if (utf8 != nullptr) {
    AppendPageBytes(bytes, utf8,
                    std::char_traits<char>::length(reinterpret_cast<const char*>(utf8)));
  }
}

std::string PageBytes(const unsigned char* utf8) {
  std::string bytes;
  AppendPageBytes(bytes, utf8);
  return bytes;
}

bool HoldsName(std::string_view names, std::string_view token) {
  for (std::size_t at = 0; at < names.size();) {
    while (at < names.size() && IsBlank(names[at])) {
      ++at;
    }
    std::size_t end = at;
    while (end < names.size() && !IsBlank(names[end])) {
      ++end;
    }
    if (names.substr(at, end - at) == token) {
      return true;
    }
    at = end;
  }
  return false;
}

int HtmlParseOptions() {
  return HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET |
         HTML_PARSE_NODEFDTD | HTML_PARSE_IGNORE_ENC | HTML_PARSE_COMPACT;
}

}  // namespace quorvane
