#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "text/gbk_boundary.h"
#include "text/gbk_codec.h"

namespace {

// Code points in UTF-8 text: every byte that is no continuation byte begins one.
std::size_t CodePoints(std::string_view utf8) {
  std::size_t count = 0;
  for (const char byte : utf8) {
    count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  }
  return count;
}

}  // namespace

// Any bytes: the codec must read exactly the characters that the text operations step over. Each
// character, walked with CharLength, converts to one code point; the text converts to the
// characters' conversions joined; and BoundaryAtOrBefore names a position a boundary exactly
// when the walk stops there.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (text.find('\0') != std::string_view::npos)
    return 0;

  std::string joined;
  std::size_t known = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = quorvane::gbk::CharLength(text, pos);
    const std::string one = quorvane::GbkToUtf8(text.substr(pos, length));
    if (CodePoints(one) != 1)
      std::abort();
    joined += one;
    for (std::size_t inside = pos + 1; inside < pos + length; ++inside) {
      if (quorvane::gbk::BoundaryAtOrBefore(text, known, inside) != pos)
        std::abort();
    }
    if (quorvane::gbk::BoundaryAtOrBefore(text, known, pos) != pos)
      std::abort();
    known = pos;
    pos += length;
  }
  if (quorvane::gbk::BoundaryAtOrBefore(text, 0, text.size()) != text.size())
    std::abort();
  if (quorvane::GbkToUtf8(text) != joined)
    std::abort();
  return 0;
}
