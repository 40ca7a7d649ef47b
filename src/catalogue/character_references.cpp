#include "catalogue/character_references.h"

#include <libxml/HTMLparser.h>

#include <algorithm>
#include <charconv>
#include <optional>

#include "text/gbk_codec.h"

namespace quorvane {
namespace {

// Longer than any name of the table and any code point written in decimal or hexadecimal.
constexpr std::size_t kLongestName = 32;
constexpr char32_t kLastCodePoint = 0x10FFFF;

bool IsAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::optional<char32_t> NumericCodePoint(std::string_view digits, int base) {
  std::uint32_t value = 0;
  const char* const end = digits.data() + digits.size();
  if (digits.empty() || digits.front() == '-' || digits.front() == '+')
    return std::nullopt;
  const auto [stop, error] = std::from_chars(digits.data(), end, value, base);
  if (error != std::errc() || stop != end || value == 0 || value > kLastCodePoint ||
      (value >= 0xD800 && value <= 0xDFFF))
    return std::nullopt;
  return static_cast<char32_t>(value);
}

// The character that the text between "&" and ";" names, if any.
std::optional<char32_t> NamedCharacter(std::string_view name) {
  if (name.starts_with("#x") || name.starts_with("#X"))
    return NumericCodePoint(name.substr(2), 16);
  if (name.starts_with('#'))
    return NumericCodePoint(name.substr(1), 10);
  if (name.empty() || !std::all_of(name.begin(), name.end(), IsAsciiAlnum))
    return std::nullopt;
  const std::string terminated(name);
  const htmlEntityDesc* entity =
      htmlEntityLookup(reinterpret_cast<const xmlChar*>(terminated.c_str()));
  if (entity == nullptr)
    return std::nullopt;
  return static_cast<char32_t>(entity->value);
}

std::string Utf8Of(char32_t c) {
  std::string utf8;
  if (c < 0x80) {
    utf8 += static_cast<char>(c);
  } else if (c < 0x800) {
    utf8 += static_cast<char>(0xC0 | (c >> 6));
    utf8 += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    utf8 += static_cast<char>(0xE0 | (c >> 12));
    utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    utf8 += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    utf8 += static_cast<char>(0xF0 | (c >> 18));
    utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    utf8 += static_cast<char>(0x80 | (c & 0x3F));
  }
  return utf8;
}

// The GBK bytes of the character, when GBK has it.
std::optional<std::string> GbkOf(char32_t c) {
  const std::string utf8 = Utf8Of(c);
  std::string gbk = Utf8ToGbk(utf8);
  if (GbkToUtf8(gbk) != utf8)
    return std::nullopt;
  return gbk;
}

}  // namespace

std::string DecodeCharacterReferences(std::string_view gbk) {
  std::string decoded;
  decoded.reserve(gbk.size());
  // "&" and ";" are below 0x40, so neither is ever the second byte of a two-byte character: each
  // one found begins a character of its own.
  std::size_t pos = 0;
  while (pos < gbk.size()) {
    const std::size_t amp = gbk.find('&', pos);
    decoded.append(gbk.substr(pos, amp - pos));
    if (amp == std::string_view::npos)
      break;
    const std::size_t end = gbk.substr(amp + 1, kLongestName + 1).find(';');
    const std::optional<char32_t> named =
        end == std::string_view::npos ? std::nullopt : NamedCharacter(gbk.substr(amp + 1, end));
    const std::optional<std::string> bytes = named ? GbkOf(*named) : std::nullopt;
    if (bytes) {
      decoded += *bytes;
      pos = amp + end + 2;
    } else {
      decoded += '&';
      pos = amp + 1;
    }
  }
  return decoded;
}

}  // namespace quorvane
