// The encodings in which a list file may come back: ours, and what spreadsheets save.
#include "cli/list_encoding.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

using namespace std::string_literals;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

const std::string kText = "序号,宝贝标题\r\n1,夏季 女装\r\n";

// kText by hand: GBK, and UTF-16 in both byte orders.
const std::string kGbk =
    "\xD0\xF2\xBA\xC5,\xB1\xA6\xB1\xB4\xB1\xEA\xCC\xE2\r\n1,\xCF\xC4\xBC\xBE \xC5\xAE\xD7\xB0\r\n";
std::string Utf16(bool little_endian) {
  const char16_t units[] = u"序号,宝贝标题\r\n1,夏季 女装\r\n";
  std::string bytes;
  for (const char16_t unit : std::u16string_view(units)) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += little_endian ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

TEST(DecodeList, ReadsEachEncodingBackIntoTheSameText) {
  const struct {
    std::string what;
    std::string bytes;
  } cases[] = {
      {"UTF-8", kText},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + kText},
      {"GBK (code page 936)", kGbk},
      {"GB18030 with its mark", "\x84\x31\x95\x33" + kGbk},
      {"UTF-16LE with its mark", "\xFF\xFE" + Utf16(true)},
      {"UTF-16BE with its mark", "\xFE\xFF" + Utf16(false)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const DecodedList decoded = DecodeList(c.bytes);
    EXPECT_THAT(decoded.error, IsEmpty());
    EXPECT_EQ(decoded.utf8, kText);
  }
}

TEST(DecodeList, AnEmptyFileIsAnEmptyText) {
  const DecodedList decoded = DecodeList("");
  EXPECT_THAT(decoded.error, IsEmpty());
  EXPECT_THAT(decoded.utf8, IsEmpty());
}

TEST(DecodeList, NamesTheEncodingAndTheLineItCannotRead) {
  const std::string lines = "序号\n1\n";
  const struct {
    std::string what;
    std::string bytes;
    std::string problem;
  } cases[] = {
      {"a UTF-8 mark over GBK", "\xEF\xBB\xBF" + lines + kGbk,
       "the byte-order mark says UTF-8, but line 3 cannot be read as UTF-8"},
      {"UTF-16LE cut in the middle of a unit", "\xFF\xFE" + Utf16(true) + "a",
       "the byte-order mark says UTF-16LE, but line 3 cannot be read as UTF-16LE"},
      {"UTF-16LE with a lone surrogate", "\xFF\xFE" + Utf16(true).substr(0, 20) + "\x00\xDC"s,
       "the byte-order mark says UTF-16LE, but line 2 cannot be read as UTF-16LE"},
      {"UTF-16 without its mark", Utf16(true),
       "line 1 holds a zero byte: UTF-16 text needs its byte-order mark"},
      {"a zero byte under a mark", "\xEF\xBB\xBF" + lines + "a\0b"s,
       "the byte-order mark says UTF-8, but line 3 holds a zero byte"},
      {"neither UTF-8 nor GBK", lines + "\xD0\xF2\n\x80\n",
       "neither UTF-8 (line 3 cannot be read as UTF-8) nor GB18030/GBK (line 4 cannot be read "
       "as GB18030)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const DecodedList decoded = DecodeList(c.bytes);
    EXPECT_THAT(decoded.error, HasSubstr(c.problem));
    EXPECT_THAT(decoded.utf8, IsEmpty());
  }
}

}  // namespace
}  // namespace quorvane
