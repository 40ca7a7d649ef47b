#include "text/text_ops.h"

#include <gtest/gtest.h>

#include <functional>

#include "text/marker_search.h"

namespace quorvane {
namespace {

using namespace std::string_literals;

struct TextCase {
  const char* operation;
  std::function<std::string()> run;
  std::string expected;
};

std::ostream& operator<<(std::ostream& out, const TextCase& c) {
  return out << c.operation;
}

class TextOperation : public testing::TestWithParam<TextCase> {};

TEST_P(TextOperation, GivesTheExpectedBytes) {
  EXPECT_EQ(GetParam().run(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, TextOperation,
    testing::Values(
        TextCase{"between: first pair", [] { return TextBetween("a(b)c(d)e", "(", ")"); }, "b"},
        TextCase{"between: adjacent markers", [] { return TextBetween("ab", "a", "b"); }, ""},
        TextCase{"between: no left marker", [] { return TextBetween("abc)", "(", ")"); }, ""},
        TextCase{"between: right marker only before the left",
                 [] { return TextBetween("a)b(c", "(", ")"); }, ""},
        TextCase{"between: first occurrence only", [] { return TextBetween("x=1;y=2;", "=", ";"); },
                 "1"},
        TextCase{"between: case-sensitive",
                 [] { return TextBetween("<A HREF=\"x\"", "href=\"", "\""); }, ""},
        TextCase{"between: right marker overlapping the left is not reused",
                 [] { return TextBetween("aXa", "aX", "Xa"); }, ""},
        TextCase{"between: empty right marker is missing",
                 [] { return TextBetween("abc", "a", ""); }, ""},
        TextCase{"encode: letters and digits stay", [] { return PercentEncode("Ab9"); }, "Ab9"},
        TextCase{"encode: space and dash", [] { return PercentEncode("a b-c"); }, "a%20b%2Dc"},
        TextCase{"encode: unreserved punctuation too", [] { return PercentEncode(".~_"); },
                 "%2E%7E%5F"},
        TextCase{"encode: GBK character", [] { return PercentEncode("\xC4\xE3"); }, "%C4%E3"},
        TextCase{"encode: leading zero", [] { return PercentEncode("\x0A"); }, "%0A"},
        TextCase{"encode: zero byte", [] { return PercentEncode("\0"s); }, "%00"},
        TextCase{"encode: empty", [] { return PercentEncode(""); }, ""},
        TextCase{"encode all: letters too", [] { return PercentEncodeAll("Ab9"); }, "%41%62%39"},
        TextCase{"encode all: GBK character", [] { return PercentEncodeAll("\xC4\xE3"); },
                 "%C4%E3"},
        TextCase{"encode all: top byte", [] { return PercentEncodeAll("\xFF\x01"); }, "%FF%01"},
        TextCase{"encode all: empty", [] { return PercentEncodeAll(""); }, ""},
        TextCase{"clean: tabs, breaks and both spaces",
                 [] { return CleanTitle("\xA1\xA1\tnew\r\ndress  "); }, "newdress"},
        TextCase{"clean: inner space stays", [] { return CleanTitle("a b"); }, "a b"},
        TextCase{"clean: empty", [] { return CleanTitle(""); }, ""},
        TextCase{"clean: only spaces and breaks", [] { return CleanTitle(" \t\xA1\xA1\n "); }, ""},
        // A tab cannot follow a lead byte: the lead byte stands alone and the tab goes.
        TextCase{"clean: break after a lead byte goes", [] { return CleanTitle("\xB0\tx\t"); },
                 "\xB0x"},
        TextCase{"clean: long text, tab after a lead byte across a word boundary",
                 [] { return CleanTitle("abcdefg\xB0\tij\x01klmnop\r\nqrs\t"); },
                 "abcdefg\xB0ij\x01klmnopqrs"},
        TextCase{"clean: euro sign before a break is one byte",
                 [] { return CleanTitle("\xC5\xB7\x80\r\n"); }, "\xC5\xB7\x80"},
        TextCase{"clean: inner full-width space stays",
                 [] { return CleanTitle("\xC4\xE3\xA1\xA1\xBA\xC3"); }, "\xC4\xE3\xA1\xA1\xBA\xC3"},
        TextCase{"trim: mixed spaces both ends", [] { return TrimSpaces(" \xA1\xA1 x \xA1\xA1 "); },
                 "x"},
        TextCase{"trim: tab is not a space", [] { return TrimSpaces("\tx "); }, "\tx"},
        // A1 A1 A1 A1 A1 is two full-width spaces and a lone lead byte: nothing trails.
        TextCase{"trim: space pairs counted from a boundary",
                 [] { return TrimSpaces("x\xA1\xA1\xA1\xA1\xA1"); }, "x\xA1\xA1\xA1\xA1\xA1"},
        // C4 A1 is one character, so the A1 A1 after it is the only full-width space.
        TextCase{"trim: second byte A1 is not half a space",
                 [] { return TrimSpaces("\xC4\xA1\xA1\xA1"); }, "\xC4\xA1"},
        // B0 41 is one character: its 41 is no letter of its own.
        TextCase{"trim: second byte A1 after B0 is no space",
                 [] { return TrimSpaces("\xB0\xA1\xA1"); }, "\xB0\xA1\xA1"},
        // 20 cannot follow a lead byte: B0 stands alone and the space after it is trimmed.
        TextCase{"trim: space after a lone lead byte", [] { return TrimSpaces("\xB0 "); }, "\xB0"},
        TextCase{"trim: A1 followed by 20 is two characters",
                 [] { return TrimSpaces("\xA1 x\xA1 "); }, "\xA1 x\xA1"},
        TextCase{"trim: euro sign is one byte before a space",
                 [] { return TrimSpaces("\x80\xA1\xA1 "); }, "\x80"},
        TextCase{"trim: lone lead byte at the end stays", [] { return TrimSpaces(" \xA1"); },
                 "\xA1"}));

}  // namespace
}  // namespace quorvane
