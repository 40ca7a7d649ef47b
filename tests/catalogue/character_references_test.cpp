#include "catalogue/character_references.h"

#include <gtest/gtest.h>

#include "text/gbk_codec.h"

namespace quorvane {
namespace {

TEST(CharacterReferences, DecodeIntoGbkOrStayAsWritten) {
  const struct {
    std::string_view page;  // UTF-8 here, GBK on the page
    std::string_view text;
  } cases[] = {
      {"A&amp;B &lt;x&gt; &quot;y&quot; &apos;z&apos;", "A&B <x> \"y\" 'z'"},
      {"&#20013;&#x6587;&#X6587;&#39;", "中文文'"},
      {"&#0065;&#x0041;", "AA"},
      {"&sect;&deg;&times;&hellip;&mdash;&ldquo;&rdquo;", "§°×…—“”"},
      {"&amp;lt;", "&lt;"},  // one pass only
      {"&amp", "&amp"},      // not closed
      {"& amp;", "& amp;"},
      {"&&amp;;", "&&;"},
      {"&unknown;&AMP;&;&#;&#x;", "&unknown;&AMP;&;&#;&#x;"},
      {"&#0;&#x110000;&#xD800;&#-65;&#+65;&#99999999999;",
       "&#0;&#x110000;&#xD800;&#-65;&#+65;&#99999999999;"},
      {"&#128512;&trade;", "&#128512;&trade;"},  // no GBK character for them
      {"&#9;&#10;", "\t\n"},
      {"中&amp;文", "中&文"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    EXPECT_EQ(GbkToUtf8(DecodeCharacterReferences(Utf8ToGbk(c.page))), c.text);
  }
}

TEST(CharacterReferences, LeaveTwoByteCharactersWhole) {
  // A second byte that looks like "&" cannot occur in GBK; a lead byte just before a reference
  // must not swallow it, and bytes that are no text pass unchanged.
  EXPECT_EQ(DecodeCharacterReferences("\x81&amp;"), "\x81&");
  EXPECT_EQ(DecodeCharacterReferences("\xFF\x80&#x41"), "\xFF\x80&#x41");
  EXPECT_EQ(DecodeCharacterReferences(std::string("a\0&lt;", 6)), std::string("a\0<", 3));
}

}  // namespace
}  // namespace quorvane
