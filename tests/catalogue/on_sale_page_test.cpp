#include "catalogue/on_sale_page.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "text/gbk_codec.h"

namespace quorvane {
namespace {

using ::testing::ElementsAre;
using ::testing::FieldsAre;

std::string Gbk(std::string_view utf8) {
  return Utf8ToGbk(utf8);
}

std::string Item(std::string_view title, std::string_view link, std::string_view price) {
  return "<tr><td><A HREF=\"" + std::string(link) + "\" title=\"" + std::string(title) +
         "\"></A><font>x</font><br>" + std::string(price) + Gbk("元</td><a>编辑宝贝</a>");
}

TEST(ReadOnSalePage, TakesTheBlockFromTheSelectAllLabelToTheSelector) {
  const std::string page = Gbk("<label>全选</label>items<div class=\"all-selector\"> all-selector");
  EXPECT_EQ(ReadOnSalePage(page).block, "l>items<div class=\"");
  EXPECT_FALSE(ReadOnSalePage(page).next);
}

TEST(ReadOnSalePage, ANextPageLinkAnywhereLetsTheListingGoOn) {
  const std::string frame = Gbk("<label>全选</label><div class=\"all-selector\">");
  EXPECT_TRUE(ReadOnSalePage(Gbk("<a>下一页</a>") + frame).next);
  EXPECT_TRUE(ReadOnSalePage(frame + Gbk("<a>下一页</a>")).next);
  EXPECT_EQ(ReadOnSalePage(frame + Gbk("<a>下一页</a>")).block, "l><div class=\"");
  EXPECT_FALSE(ReadOnSalePage(frame + Gbk("下一页")).next);
}

// A login or verification page served in the on-sale page's place has none of its controls.
TEST(ReadOnSalePage, APageWithoutTheSelectAllControlsIsNoOnSalePage) {
  const std::string frame = Gbk("<label>全选</label><div class=\"all-selector\">");
  EXPECT_TRUE(ReadOnSalePage(frame).recognised);
  for (const std::string& page : {std::string(), Gbk("<a>下一页</a>"), Gbk("<label>全选</label>"),
                                  std::string("<div class=\"all-selector\">")}) {
    SCOPED_TRACE(page);
    EXPECT_FALSE(ReadOnSalePage(page).recognised);
    EXPECT_FALSE(ReadOnSalePage(page).next);
  }
}

TEST(ReadOnSalePage, ABlockWithoutItsEndAddsNothing) {
  EXPECT_EQ(ReadOnSalePage(Gbk("<label>全选</label>items")).block, "");
}

TEST(OnSaleItems, EveryTextThatEndsAtAnEditLinkIsAnItemAndTheTailIsNot) {
  const std::string block = "l>" + Item("One", "//1", "1") + Item("Two", "//2", "2") + "</table>";
  EXPECT_THAT(OnSaleItems(block),
              ElementsAre(FieldsAre("One", "1", "//1"), FieldsAre("Two", "2", "//2")));
  EXPECT_THAT(OnSaleItems(Item("One", "//1", "1")), ElementsAre(FieldsAre("One", "1", "//1")));
  EXPECT_TRUE(OnSaleItems(R"(<A HREF="//tail" title="Tail">)").empty());
  EXPECT_TRUE(OnSaleItems("").empty());
  EXPECT_EQ(OnSaleItems(Gbk(">编辑宝贝</a>>编辑宝贝</a>")).size(), 2u);
}

TEST(OnSaleItems, CleansTitleAndPriceAndTakesOnlyAnUpperCaseLink) {
  const std::string block =
      Gbk("<a href=\"//lower\" title=\"\t　夏季\r\n女装 \">") + Item("ignored", "", "") +
      "<A HREF=\"//upper\" title=\"x\"><font>a</font><br>\r\n\t 12.50\n" + Gbk("元>编辑宝贝</a>");
  EXPECT_THAT(OnSaleItems(block),
              ElementsAre(FieldsAre(Gbk("夏季女装"), "", ""), FieldsAre("x", "12.50", "//upper")));
}

// 0x80 is the euro sign, one character: the title ends at its own quote wherever the sign stands.
TEST(OnSaleItems, EuroSignInATitleIsOneCharacter) {
  for (const std::string title : {"€欧版转换插头", "欧版€转换插头", "欧版转换插头€", "€"}) {
    SCOPED_TRACE(title);
    EXPECT_THAT(OnSaleItems(Item(Gbk(title), "//item/1", "9.90")),
                ElementsAre(FieldsAre(Gbk(title), "9.90", "//item/1")));
  }
}

TEST(OnSaleItems, AnItemOfALaterPageStartsWithThePreviousPagesTail) {
  const std::string joined =
      Item("One", "//1", "1") + "tail of page 1 title=\"Tail\"" + "l>" + Item("Two", "//2", "2");
  EXPECT_THAT(OnSaleItems(joined),
              ElementsAre(FieldsAre("One", "1", "//1"), FieldsAre("Tail", "2", "//2")));
}

}  // namespace
}  // namespace quorvane
