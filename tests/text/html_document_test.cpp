#include "text/html_document.h"

#include <gtest/gtest.h>

#include <string>

#include "text/html_events.h"

namespace quorvane {
namespace {

// Every byte a page may hold comes back as it was sent, in texts and in attribute values alike:
// GBK characters, lone lead bytes, control bytes, and character references left undecoded;
// wherever the bytes stand in the page (its bytes are taken eight at a time where none changes).
TEST(HtmlDocument, GivesThePagesOwnBytesBack) {
  std::string bytes;
  for (int byte = 1; byte < 256; ++byte) {
    if (byte != '<' && byte != '>' && byte != '"' && byte != '&') {
      bytes += static_cast<char>(byte);
    }
  }
  bytes += "&amp;&lt;&#20013;&nbsp;";
  for (std::size_t shift = 0; shift < 8; ++shift) {
    SCOPED_TRACE(shift);
    const std::string before(shift, ' ');
    const HtmlDocument document(before + "<p title=\"" + bytes + "\">" + bytes + "</p>");
    const HtmlNode p = document.Root().Find([](HtmlNode node) { return node.IsElement("p"); });
    ASSERT_TRUE(p);
    EXPECT_EQ(p.Attribute("title"), bytes);
    EXPECT_EQ(p.Text(), bytes);
    EXPECT_EQ(HtmlAttributeValues(before + "<a href=\"" + bytes + "\">", "href"),
              std::vector<std::string>{bytes});
  }
}

TEST(HtmlDocument, ReadsTagsAsABrowserDoes) {
  const HtmlDocument document(
      "<DIV\nCLASS='a  item\tb' data-x=1><span>T<b>it</b>le</span><!--note--></DIV>");
  const HtmlNode div = document.Root().Find([](HtmlNode node) { return node.IsElement("div"); });
  ASSERT_TRUE(div);
  EXPECT_TRUE(div.HasClass("item"));
  EXPECT_TRUE(div.HasClass("b"));
  EXPECT_FALSE(div.HasClass("ite"));
  EXPECT_EQ(div.Attribute("data-x"), "1");
  EXPECT_EQ(div.Attribute("id"), std::nullopt);
  EXPECT_EQ(div.Text(), "Title");
  EXPECT_TRUE(div.Find([](HtmlNode node) { return node.IsComment("note"); }));
  EXPECT_EQ(div.FindAll([](HtmlNode node) { return node.IsElement("b") || node.IsElement("span"); })
                .size(),
            1u);
}

TEST(HtmlDocument, AnEmptyOrHostilePageHasNothingBelowIt) {
  for (const std::string& page : {std::string(), std::string("<"), std::string("\0\0", 2),
                                  std::string(100000, '<'), std::string("<a href='x")}) {
    const HtmlDocument document(page);
    document.Root().Walk([](HtmlNode node) { return static_cast<bool>(node); });
    EXPECT_LE(HtmlAttributeValues(page, "href").size(), 1u);
  }
}

}  // namespace
}  // namespace quorvane
