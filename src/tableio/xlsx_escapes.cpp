#include "tableio/xlsx_escapes.h"

#include <charconv>

namespace quorvane {
namespace {

constexpr std::size_t kEscapeLength = 7;  // "_x000D_"

// The character the escape at the start of `text` stands for; -1 when none begins there.
int EscapedAt(std::string_view text) {
  if (text.size() < kEscapeLength || !text.starts_with("_x") || text[6] != '_') {
    return -1;
  }
  unsigned code = 0;
  const auto parsed = std::from_chars(text.data() + 2, text.data() + 6, code, 16);
  if (parsed.ec != std::errc() || parsed.ptr != text.data() + 6) {
    return -1;
  }
  return static_cast<int>(code);
}

}  // namespace

std::string WithLiteralEscapesGuarded(std::string_view text) {
  if (text.find("_x") == std::string_view::npos) {
    return std::string(text);
  }
  std::string guarded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '_' && EscapedAt(text.substr(i)) >= 0) {
      guarded += "_x005F";
    }
    guarded += text[i];
  }
  return guarded;
}

std::string WithEscapesDecoded(std::string text) {
  if (text.find("_x") == std::string::npos) {
    return text;
  }
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int code = text[i] == '_' ? EscapedAt(std::string_view(text).substr(i)) : -1;
    if (code >= 0 && code < 0x80) {
      decoded += static_cast<char>(code);
      i += kEscapeLength - 1;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

}  // namespace quorvane
