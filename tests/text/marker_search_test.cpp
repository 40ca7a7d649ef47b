#include "text/marker_search.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "text/gbk_codec.h"
#include "text/gbk_literal.h"

namespace quorvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto npos = std::string_view::npos;

TEST(FindMarker, NeverMatchesFromTheSecondByteOfACharacter) {
  // B0 41 is one character whose second byte is "A".
  EXPECT_EQ(FindMarker("\xB0\x41", "A"), npos);
  EXPECT_EQ(FindMarker("\xB0\x41\x41", "A"), 2u);
  EXPECT_EQ(FindMarker("\xB0\x41\x41\x42", "AB"), 2u);
  EXPECT_FALSE(ContainsMarker("x\xC4\x61\xB0\x62", "ab"));
  EXPECT_EQ(TextBetween("\xB0\x5B[in]", "[", "]"), "in");
}

// 0x80 is the euro sign, a character of one byte: it leads nothing and a marker right after it
// is found. A lead byte that the next byte cannot follow (a byte below 0x40, 0x7F, 0xFF) stands
// alone, so that byte begins a character of its own.
TEST(FindMarker, EuroSignAndLoneLeadBytesEndTheirCharacter) {
  const GbkLiteral title_end{"插头€</a>"};
  EXPECT_EQ(TextBetween(std::string("<a>") + title_end.gbk(), "<a>", "</a>"), Utf8ToGbk("插头€"));
  EXPECT_EQ(FindMarker("\x80<", "<"), 1u);
  EXPECT_EQ(FindMarker("\x80\x80\x80"
                       "A",
                       "A"),
            3u);
  EXPECT_EQ(FindMarker("\xC4\x80"
                       "A",
                       "A"),
            2u);  // C4 80 is one character
  EXPECT_EQ(FindMarker("\xC4<", "<"), 1u);
  EXPECT_EQ(FindMarker("\xC4\x7F", "\x7F"), 1u);
  EXPECT_EQ(FindMarker("\xC4\xFF", "\xFF"), 1u);
  EXPECT_EQ(FindMarker("\xC4\xE3\xC4<", "<"), 3u);
  EXPECT_EQ(FindMarker("\xFF\xC4\xE3", "\xC4\xE3"), 1u);
}

TEST(FindMarker, CountsCharactersFromTheStartThroughRunsOfHighBytes) {
  // C4 E3 C4 E3: the second C4 begins a character, the E3 C4 in the middle is two halves.
  EXPECT_EQ(FindMarker("\xC4\xE3\xC4\xE3", "\xE3\xC4"), npos);
  EXPECT_EQ(FindMarker("\xC4\xE3\xC4\xE3", "\xC4\xE3", 1), npos);
  EXPECT_EQ(FindMarker("\xC4\xE3\xC4\xE3", "\xC4\xE3", 2), 2u);
  // An odd run of high bytes before a low byte makes that byte a second byte.
  EXPECT_EQ(FindMarker("a\xC4\xE3\xC4\x41\x41", "A"), 5u);
  EXPECT_EQ(FindMarker("a\xC4\xE3\x41", "A"), 3u);
}

TEST(FindMarker, FindsAChineseMarkerAfterManyCandidatesInsideCharacters) {
  const GbkLiteral next_page{"下一页"};
  std::string page;
  for (int i = 0; i < 1000; ++i) {
    page += "\xB0";
    page += next_page.gbk();  // shifted by one byte: never a match
    page += "\xB0";
  }
  const std::size_t at = page.size();
  page += next_page.gbk();
  EXPECT_EQ(FindMarker(page, next_page), at);
}

TEST(FindMarker, HandlesEdgesOfItsArguments) {
  EXPECT_EQ(FindMarker("abc", ""), npos);
  EXPECT_EQ(FindMarker("", "a"), npos);
  EXPECT_EQ(FindMarker("abc", "c", 3), npos);
  EXPECT_EQ(FindMarker("abc", "c", 99), npos);
  EXPECT_EQ(FindMarker("abcabc", "abc", 1), 3u);
  EXPECT_EQ(FindMarker("ab", "abc"), npos);
  EXPECT_EQ(FindMarker(std::string("a\0b", 3), std::string("\0b", 2)), 1u);
}

TEST(CutAtMarker, KeepsTheFirstPieceAndDropsAnEmptyLastOne) {
  EXPECT_THAT(CutAtMarker("", "|"), IsEmpty());
  EXPECT_THAT(CutAtMarker("abc", "|"), ElementsAre("abc"));
  EXPECT_THAT(CutAtMarker("|a|b|", "|"), ElementsAre("", "a", "b"));
  EXPECT_THAT(CutAtMarker("a||b", "|"), ElementsAre("a", "", "b"));
  EXPECT_THAT(CutAtMarker("|", "|"), ElementsAre(""));
  EXPECT_THAT(CutAtMarker("head<i>one<i>two", "<i>"), ElementsAre("head", "one", "two"));
  EXPECT_THAT(CutAtMarker("abc", ""), ElementsAre("abc"));
}

TEST(CutAtMarker, CutsWithoutOverlapAndOnlyAtCharacterStarts) {
  EXPECT_THAT(CutAtMarker("aaaaa", "aa"), ElementsAre("", "", "a"));
  EXPECT_THAT(CutAtMarker("x\xB0|y|z", "|"), ElementsAre("x\xB0|y", "z"));
  const GbkLiteral edit{">编辑宝贝</a>"};
  const std::string block = std::string("one") + edit.gbk() + "two" + edit.gbk() + "tail";
  EXPECT_THAT(CutAtMarker(block, edit), ElementsAre("one", "two", "tail"));
}

}  // namespace
}  // namespace quorvane
