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

// A shop page around `list`: the marketplace's name, then the list, then `end`.
std::string ShopPage(std::string_view list, std::string_view end = "") {
  return Gbk("<html><body><a href=\"http://www.taobao.com/\">淘宝网</a>\n") + std::string(list) +
         std::string(end) + "</body></html>";
}

std::string LastShopPage(std::string_view list) {
  return ShopPage(list, Gbk("<!--没有下一页-->"));
}

TEST(ReadShopPage, APageWithoutTheMarketplaceNameIsNoShopPage) {
  const ListingPage page = ReadShopPage("<ul class=\"shop-list\"><div class=\"item\">x</ul>");
  EXPECT_FALSE(page.recognised);
  EXPECT_TRUE(page.items.empty());
  EXPECT_FALSE(page.next);
  EXPECT_FALSE(ReadShopPage("TAOBAO <ul class=\"shop-list\">x</ul>").recognised);
}

TEST(ReadShopPage, TakesTheFirstShopListAndGoesOnUntilTheLastPageMarker) {
  const std::string lists =
      "<ul class=\"shop-list\"><div class=\"item\"><a href=\"first\"></a></div></ul>"
      "<ul class=\"shop-list\"><div class=\"item\"><a href=\"second\"></a></div></ul>";
  EXPECT_THAT(ReadShopPage(ShopPage(lists)).items, ElementsAre(FieldsAre("", "", "first")));
  EXPECT_TRUE(ReadShopPage(ShopPage(lists)).next);

  const ListingPage last = ReadShopPage(LastShopPage(lists));
  EXPECT_THAT(last.items, ElementsAre(FieldsAre("", "", "first")));
  EXPECT_FALSE(last.next);
  // The marker is a comment of its own: the words in the page's text are no marker.
  EXPECT_TRUE(ReadShopPage(ShopPage(lists, Gbk("没有下一页"))).next);
}

TEST(ReadShopPage, AListNeverClosedEndsWithThePage) {
  const ListingPage page =
      ReadShopPage("taobao <ul class=\"shop-list\"><div class=\"item\"><a href=\"x\">never closed");
  EXPECT_THAT(page.items, ElementsAre(FieldsAre("", "", "x")));
  EXPECT_TRUE(page.next);
}

// A page that names the marketplace but has neither the item list nor the last-page marker (a
// verification page) is no shop page; an empty last page is one.
TEST(ReadShopPage, AShopPageHoldsItsListOrSaysItIsTheLast) {
  EXPECT_FALSE(ReadShopPage("taobao").recognised);
  EXPECT_FALSE(ReadShopPage(Gbk("taobao 请拖动滑块完成验证")).recognised);
  const ListingPage empty_last = ReadShopPage(Gbk("taobao<!--没有下一页-->"));
  EXPECT_TRUE(empty_last.recognised);
  EXPECT_TRUE(empty_last.items.empty());
  EXPECT_FALSE(empty_last.next);
}

TEST(ReadShopPage, OnlyItemsOfTheListAreItems) {
  const auto items =
      ReadShopPage(ShopPage(Gbk("<div class=\"item\"><a href=\"head\" class=\"permalink\">head</a>"
                                "</div><ul class=\"shop-list\"><div class=\"item\"><a href=\"one\" "
                                "class=\"permalink\">One</a><strong>1元</strong></div></ul>")))
          .items;
  EXPECT_THAT(items, ElementsAre(FieldsAre("One", "1", "one")));
}

TEST(ReadShopPage, TakesEveryCellFromItsFirstElementInTheItem) {
  const std::string list = Gbk(
      "<ul class=\"shop-list\">"
      "<div class=\"item\"><a href=\"//item/1\"><img></a><a href=\"//other\" "
      "class=\"permalink\">\t 女装\r\n连衣裙　</a><strong> 12.50　元</strong><strong>9元</strong>"
      "</div><div class=\"item\"><a class=\"permalink\">无价</a></div>"
      "<div class=\"item\"><strong>\t3\n元</strong><a href=\"x\"></a></div>"
      "<div class=\"item\"></div></ul>");
  EXPECT_THAT(
      ReadShopPage(ShopPage(list)).items,
      ElementsAre(FieldsAre(Gbk("女装连衣裙"), "12.50", "//item/1"), FieldsAre(Gbk("无价"), "", ""),
                  FieldsAre("", "\t3\n", "x"), FieldsAre("", "", "")));
}

// A browser shows an item whose element the page never closed, and the next one after it.
TEST(ReadShopPage, AnItemNeverClosedEndsWhereTheNextBegins) {
  const std::string list =
      Gbk("<ul class=\"shop-list\"><div class=\"item\"><a href=\"a\" class=\"permalink\">A</a>"
          "<div class=\"item\"><a href=\"b\" class=\"permalink\">B</a><strong>2元</strong>"
          "<div class=\"item\"><strong>3元</strong></ul>");
  EXPECT_THAT(
      ReadShopPage(ShopPage(list)).items,
      ElementsAre(FieldsAre("A", "", "a"), FieldsAre("B", "2", "b"), FieldsAre("", "3", "")));
}

// A browser shows what follows a stray end of the document (a snippet the page took in with its
// own "</body></html>"): the list and the last-page marker after it are read as well.
TEST(ReadShopPage, ReadsOnPastAStrayEndOfTheDocument) {
  const ListingPage page = ReadShopPage(
      Gbk("<html><body><div id=\"header\">taobao</div></body></html>\n"
          "<ul class=\"shop-list\"><div class=\"item\"><a href=\"a\" class=\"permalink\">A</a>"
          "<strong>1元</strong></div></ul><!--没有下一页-->"));
  EXPECT_TRUE(page.recognised);
  EXPECT_THAT(page.items, ElementsAre(FieldsAre("A", "1", "a")));
  EXPECT_FALSE(page.next);
}

TEST(ReadShopPage, AnItemFoundTwiceGivesTwoItems) {
  const std::string twice =
      "<ul class=\"shop-list\"><div class=\"item\"><a href=\"a\" class=\"permalink\">A</a></div>"
      "<div class=\"item\"><a href=\"a\" class=\"permalink\">A</a></div></ul>";
  EXPECT_EQ(ReadShopPage(ShopPage(twice)).items.size(), 2u);
}

// Markup a browser reads alike lists alike: the item as the marketplace writes it today, and the
// same item as it may write it tomorrow.
TEST(ReadShopPage, MarkupABrowserReadsAlikeGivesTheSameCells) {
  const std::string today = Gbk(
      "<ul class=\"shop-list\">\n<div class=\"item\"><div class=\"pic\"><a "
      "href=\"//item.taobao.com/item.htm?id=5200000001&amp;ns=1\" target=\"_blank\"><img "
      "src=\"/img/1.jpg\"></a></div>\n<a class=\"item-name permalink\">夏季 &amp; 女装</a>\n<div "
      "class=\"price\"><strong>　12.50 元</strong></div></div>\n</ul>");
  const std::string variants[] = {
      Gbk("<ul class='shop-list'><div class='item'><div class='pic'><a "
          "href='//item.taobao.com/item.htm?id=5200000001&amp;ns=1'><img></a></div><a "
          "class='item-name permalink'>夏季 &amp; 女装</a><strong>　12.50 元</strong></div></ul>"),
      Gbk("<ul  class=\"shop-list\"><div  class=\"item\"><a  "
          "href=\"//item.taobao.com/item.htm?id=5200000001&amp;ns=1\"><img></a><a  "
          "class=\"item-name "
          " permalink\">夏季 &amp; 女装</a><strong>　12.50 元</strong></div></ul>"),
      Gbk("<UL CLASS=\"shop-list\"><DIV CLASS=\"item\"><A "
          "HREF=\"//item.taobao.com/item.htm?id=5200000001&amp;ns=1\"><IMG></A><A "
          "CLASS=\"item-name "
          "permalink\">夏季 &amp; 女装</A><STRONG>　12.50 元</STRONG></DIV></UL>"),
      Gbk("<ul class=\"shop-list\" id=\"list\"><div class=\"item\" data-id=\"1\"><a "
          "href=\"//item.taobao.com/item.htm?id=5200000001&amp;ns=1\" "
          "target=\"_blank\"><img></a><a "
          "class=\"item-name permalink\" title=\"t\">夏季 &amp; 女装</a><strong "
          "class=\"p\">　12.50 元</strong></div></ul>"),
      Gbk("<ul\nclass=\"shop-list\"><div\r\nclass=\"item\"><a\n"
          "href=\"//item.taobao.com/item.htm?id=5200000001&amp;ns=1\"\n><img></"
          "a><a\tclass=\"item-name "
          "permalink\"\n>夏季 &amp; 女装</a><strong\n>　12.50 元</strong></div></ul>"),
      Gbk("<ul class=\"shop-list\"><div class=\"item\"><a "
          "href=\"//item.taobao.com/item.htm?id=5200000001&amp;ns=1\"><img></a><a "
          "class=\"item-name "
          "permalink\"><span class=\"h\">夏季</span> &amp; "
          "<b>女装</b></a><div><STRONG><em>　12.50</em> "
          "元</STRONG></div></div></ul>"),
  };
  const std::vector<ListedItem> expected = ReadShopPage(LastShopPage(today)).items;
  ASSERT_THAT(expected,
              ElementsAre(FieldsAre(Gbk("夏季 & 女装"), "12.50",
                                    "//item.taobao.com/item.htm?id=5200000001&amp;ns=1")));
  for (const std::string& variant : variants) {
    SCOPED_TRACE(GbkToUtf8(variant));
    EXPECT_EQ(ReadShopPage(LastShopPage(variant)).items, expected);
  }
}

TEST(ReadShopPage, TwoByteCharactersStayWhole) {
  // 0xB5 0x70 is one character whose second byte is a "p": the class is no "permalink".
  const auto inside = ReadShopPage(ShopPage("<ul class=\"shop-list\"><div class=\"item\"><a "
                                            "class=\"\xB5permalink\">T</a></div></ul>"))
                          .items;
  ASSERT_EQ(inside.size(), 1u);
  EXPECT_EQ(inside[0].title, "");
  // A lead byte before a tag stands alone and stays in the title.
  const auto lone = ReadShopPage(ShopPage("<ul class=\"shop-list\"><div class=\"item\"><a "
                                          "class=\"permalink\">\xB5<x></x></a></div></ul>"))
                        .items;
  ASSERT_EQ(lone.size(), 1u);
  EXPECT_EQ(lone[0].title, "\xB5");
}

// 0x80 is the euro sign, one character: a title that ends in it ends where its page says.
TEST(ReadShopPage, EuroSignAtTheStartMiddleOrEndOfATitleIsOneCharacter) {
  for (const std::string title :
       {"\x80\xC5\xB7\xB0\xE6", "\xC5\xB7\x80\xB0\xE6", "\xC5\xB7\xB0\xE6\x80", "\x80"}) {
    SCOPED_TRACE(title);
    const auto items =
        ReadShopPage(ShopPage("<ul class=\"shop-list\"><div class=\"item\"><a "
                              "href=\"//item.taobao.com/item.htm?id=1\" class=\"permalink\">" +
                              title + "</a><strong>9.90\xD4\xAA</strong></div></ul>"))
            .items;
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].title, title);
    EXPECT_EQ(items[0].price, "9.90");
  }
}

}  // namespace
}  // namespace quorvane
