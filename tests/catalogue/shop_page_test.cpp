#include "catalogue/shop_page.h"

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

TEST(ShopBaseAddress, DropsFragmentAndQueryAndAddsASlashOnlyAfterAFinalLowerCaseDotCom) {
  const struct {
    std::string_view typed;
    std::string_view base;
  } cases[] = {
      {"shop123.taobao.com", "shop123.taobao.com/"},
      {"http://shop123.taobao.com", "http://shop123.taobao.com/"},
      {"shop123.taobao.COM", "shop123.taobao.COM"},
      {"shop123.taobao.com/", "shop123.taobao.com/"},
      {"shop123.taobao.com/search.htm", "shop123.taobao.com/search.htm"},
      {"shop123.taobao.com?id=5", "shop123.taobao.com/"},
      {"shop123.taobao.com#top", "shop123.taobao.com/"},
      {"http://shop123.taobao.com/search.htm?search=y&pageNum=2#list",
       "http://shop123.taobao.com/search.htm"},
      {"shop123.taobao.com/#a?b=1", "shop123.taobao.com/"},
      {"shop123.taobao.com/x?#", "shop123.taobao.com/x"},
      {"?pageNum=2", ""},
      {".com", ".com/"},
      {"com", "com"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShopBaseAddress(c.typed), c.base) << c.typed;
  }
}

TEST(ShopPageUrl, AppendsTheQueryToWhateverTheBaseHolds) {
  EXPECT_EQ(ShopPageUrl("shop.taobao.com/", 1), "shop.taobao.com/?search=y&pageNum=1");
  EXPECT_EQ(ShopPageUrl("http://s.com/x?id=5", 12), "http://s.com/x?id=5?search=y&pageNum=12");
}

TEST(ReadShopPage, APageWithoutTheMarketplaceNameIsNoShopPage) {
  const ListingPage page = ReadShopPage("<ul class=\"shop-list\"><div class=\"item\">x</ul>");
  EXPECT_FALSE(page.recognised);
  EXPECT_EQ(page.block, "");
  EXPECT_FALSE(page.next);
  EXPECT_FALSE(ReadShopPage("TAOBAO <ul class=\"shop-list\">x</ul>").recognised);
}

TEST(ReadShopPage, TakesTheFirstShopListAndGoesOnUntilTheLastPageMarker) {
  const std::string page =
      "taobao<ul class=\"shop-list\">first</ul><ul class=\"shop-list\">second</ul>";
  EXPECT_EQ(ReadShopPage(page).block, "first");
  EXPECT_TRUE(ReadShopPage(page).next);

  const ListingPage last = ReadShopPage(page + Gbk("<!--没有下一页-->"));
  EXPECT_EQ(last.block, "first");
  EXPECT_FALSE(last.next);
}

TEST(ReadShopPage, AShopPageWithoutAListAddsNothingButGoesOn) {
  EXPECT_EQ(ReadShopPage("taobao <ul class=\"shop-list\"> never closed").block, "");
  EXPECT_TRUE(ReadShopPage("taobao <ul class=\"shop-list\"> never closed").next);
}

// A page that names the marketplace but has neither the item list nor the last-page marker (a
// verification page) is no shop page; an empty last page is one.
TEST(ReadShopPage, AShopPageHoldsItsListOrSaysItIsTheLast) {
  EXPECT_FALSE(ReadShopPage("taobao").recognised);
  EXPECT_FALSE(ReadShopPage(Gbk("taobao 请拖动滑块完成验证")).recognised);
  const ListingPage empty_last = ReadShopPage(Gbk("taobao<!--没有下一页-->"));
  EXPECT_TRUE(empty_last.recognised);
  EXPECT_EQ(empty_last.block, "");
  EXPECT_FALSE(empty_last.next);
}

TEST(ShopItems, TheHeadBeforeTheFirstItemIsNeverAnItem) {
  EXPECT_TRUE(ShopItems("").empty());
  EXPECT_TRUE(ShopItems("<a href=\"head\" class=\"permalink\">head</a>").empty());
  const auto items =
      ShopItems(Gbk("<a href=\"head\">head</a><div class=\"item\"><a href=\"one\" "
                    "class=\"permalink\">One</a><strong>1元</strong>"));
  EXPECT_THAT(items, ElementsAre(FieldsAre("One", "1", "one")));
}

TEST(ShopItems, CutsEveryFieldFromItsFirstMarkerInTheItem) {
  const std::string block = Gbk(
      "<div class=\"item\"><a href=\"//item/1\"><img></a><a href=\"//other\" "
      "class=\"permalink\">\t 女装\r\n连衣裙　</a><strong> 12.50　元</strong><strong>9元</strong>"
      "<div class=\"item\"><a class=\"permalink\">无价</a>"
      "<div class=\"item\"><strong>\t3\n元</strong><a href=\"x\">"
      "<div class=\"item\">");
  EXPECT_THAT(ShopItems(block),
              ElementsAre(FieldsAre(Gbk("女装连衣裙"), "12.50", "//item/1"),
                          FieldsAre(Gbk("无价"), "", ""), FieldsAre("", "\t3\n", "x")));
}

TEST(ShopItems, ABlockThatRunsOnIntoTheNextPageTakesWhatItLacksFromThatPagesHead) {
  const std::string first_page =
      Gbk("<div class=\"item\"><a href=\"a\" class=\"permalink\">A</a><strong>1元</strong>\n"
          "<div class=\"item\"><a href=\"b\" class=\"permalink\">B</a>\n");
  const std::string second_page =
      Gbk("<strong>9元</strong><a href=\"head\">\n"
          "<div class=\"item\"><a href=\"c\" class=\"permalink\">C</a><strong>3元</strong>");
  EXPECT_THAT(
      ShopItems(first_page + second_page),
      ElementsAre(FieldsAre("A", "1", "a"), FieldsAre("B", "9", "b"), FieldsAre("C", "3", "c")));
}

TEST(ShopItems, AnItemFoundTwiceGivesTwoItems) {
  const std::string twice =
      "<div class=\"item\"><a href=\"a\" class=\"permalink\">A</a>"
      "<div class=\"item\"><a href=\"a\" class=\"permalink\">A</a>";
  EXPECT_EQ(ShopItems(twice).size(), 2u);
}

TEST(ShopItems, NoMarkerMatchesInsideATwoByteCharacter) {
  // 0xB5 0x70 is one character whose second byte is the "p" of the title's marker: no title.
  const auto inside = ShopItems("<div class=\"item\"><a class=\"\xB5permalink\">T</a>");
  ASSERT_EQ(inside.size(), 1u);
  EXPECT_EQ(inside[0].title, "");
  // Nothing can follow a lead byte as "<" does: the lead byte stands alone and the title ends.
  const auto lone = ShopItems("<div class=\"item\"><a class=\"permalink\">\xB5<x</a>");
  ASSERT_EQ(lone.size(), 1u);
  EXPECT_EQ(lone[0].title, "\xB5");
}

// 0x80 is the euro sign, one character: a title that ends in it ends where its page says.
TEST(ShopItems, EuroSignAtTheStartMiddleOrEndOfATitleIsOneCharacter) {
  for (const std::string title :
       {"\x80\xC5\xB7\xB0\xE6", "\xC5\xB7\x80\xB0\xE6", "\xC5\xB7\xB0\xE6\x80", "\x80"}) {
    SCOPED_TRACE(title);
    const auto items = ShopItems(
        "<div class=\"item\"><a href=\"//item.taobao.com/item.htm?id=1\" "
        "class=\"permalink\">" +
        title + "</a><strong>9.90\xD4\xAA</strong>");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].title, title);
    EXPECT_EQ(items[0].price, "9.90");
  }
}

}  // namespace
}  // namespace quorvane
