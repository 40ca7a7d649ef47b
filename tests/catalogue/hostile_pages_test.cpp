// Pages no marketplace should send: every one gives rows or nothing, never a crash or a hang.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "catalogue/on_sale_page.h"
#include "catalogue/shop_page.h"
#include "text/gbk_codec.h"

namespace quorvane {
namespace {

using ::testing::ElementsAre;
using ::testing::FieldsAre;
using namespace std::string_literals;

std::string Gbk(std::string_view utf8) {
  return Utf8ToGbk(utf8);
}

std::string Repeated(const std::string& piece, std::size_t total_bytes) {
  std::string text;
  text.reserve(total_bytes + piece.size());
  while (text.size() < total_bytes) {
    text += piece;
  }
  return text;
}

TEST(HostileShopPages, UnterminatedMarkersLeaveTheirCellsEmpty) {
  EXPECT_EQ(ReadShopPage("taobao<ul class=\"shop-list\"><div class=\"item\">").block, "");
  EXPECT_THAT(ShopItems("<div class=\"item\"><a href=\"//never-closed"),
              ElementsAre(FieldsAre("", "", "")));
  EXPECT_THAT(ShopItems("<div class=\"item\"><strong>9 no yuan <a class=\"permalink\">no end"),
              ElementsAre(FieldsAre("", "", "")));
  EXPECT_TRUE(ShopItems("<div class=\"item").empty());
}

TEST(HostileShopPages, FiveMegabytesOfItemBlocksGiveEveryItem) {
  const std::string item =
      Gbk("<div class=\"item\"><a href=\"//item/1\" class=\"permalink\">\t女装 </a>"
          "<strong>1.00元</strong></div>\n");
  const std::string blocks = Repeated(item, 5 << 20);
  const ListingPage page = ReadShopPage("taobao<ul class=\"shop-list\">" + blocks + "</ul>");
  ASSERT_EQ(page.block, blocks);
  const auto items = ShopItems(page.block);
  ASSERT_EQ(items.size(), blocks.size() / item.size());
  EXPECT_THAT(items.back(), FieldsAre(Gbk("女装"), "1.00", "//item/1"));
}

TEST(HostileShopPages, ZeroBytesAreTextLikeAnyOther) {
  const std::string block = "<div class=\"item\"><a href=\"a\0b\" class=\"permalink\">t\0</a>"s;
  const auto items = ShopItems(block);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].link, std::string("a\0b", 3));
  EXPECT_EQ(items[0].title, std::string("t\0", 2));
}

TEST(HostileShopPages, BrokenGbkSwallowsOnlyTheByteAfterALeadByte) {
  // "<" cannot follow a lead byte, so the lead byte stands alone and the item opens there.
  EXPECT_THAT(ShopItems("\x81<div class=\"item\">x"), ElementsAre(FieldsAre("", "", "")));
  EXPECT_THAT(ShopItems("<div class=\"item\"><a href=\"\x81"), ElementsAre(FieldsAre("", "", "")));
  EXPECT_THAT(ShopItems("<div class=\"item\">\xFF"), ElementsAre(FieldsAre("", "", "")));
  EXPECT_EQ(ReadShopPage("taobao\x81").block, "");
}

TEST(HostileOnSalePages, UnterminatedMarkersLeaveTheirCellsEmpty) {
  EXPECT_EQ(ReadOnSalePage(Gbk("<label>全选</label><A HREF=\"x")).block, "");
  EXPECT_THAT(OnSaleItems(Gbk("<A HREF=\"no-end</font><br>9 >编辑宝贝</a>")),
              ElementsAre(FieldsAre("", "", "")));
  EXPECT_TRUE(OnSaleItems(Gbk(">编辑宝贝</a")).empty());
}

TEST(HostileOnSalePages, FiveMegabytesOfItemBlocksGiveEveryItem) {
  const std::string item =
      Gbk("<tr><A HREF=\"//item/1\" title=\"\t女装 "
          "\"><font>x</font><br>\n1.00\n元>编辑宝贝</a></tr>\n");
  const std::string items_text = Repeated(item, 5 << 20);
  const ListingPage page =
      ReadOnSalePage(Gbk("<label>全选</label>") + items_text + "<div class=\"all-selector\">");
  const auto items = OnSaleItems(page.block);
  ASSERT_EQ(items.size(), items_text.size() / item.size());
  EXPECT_THAT(items.front(), FieldsAre(Gbk("女装"), "1.00", "//item/1"));
}

TEST(HostileOnSalePages, ZeroBytesAndBrokenGbkGiveRowsOrNothing) {
  EXPECT_EQ(OnSaleItems(std::string("\0>", 2) + Gbk("编辑宝贝</a>")).size(), 1u);
  // ">" cannot follow a lead byte, so the lead byte stands alone.
  EXPECT_EQ(OnSaleItems("\x81" + Gbk(">编辑宝贝</a>")).size(), 1u);
  EXPECT_TRUE(OnSaleItems("\xFE").empty());
}

// Pages stitched at random from the markers' own pieces, so that markers begin, break off,
// nest and overlap in every way; checked for what must hold whatever the page.
TEST(HostilePages, RandomPagesOfMarkerPiecesNeverBreakTheParsers) {
  const std::vector<std::string> pieces = {"taobao",
                                           "<ul class=\"shop-list\">",
                                           "</ul>",
                                           "<div class=\"item\">",
                                           "permalink\">",
                                           "<",
                                           "href=\"",
                                           "\"",
                                           "<strong>",
                                           Gbk("元"),
                                           Gbk("<!--没有下一页-->"),
                                           Gbk("label>全选</labe"),
                                           "all-selector",
                                           Gbk(">下一页</"),
                                           Gbk(">编辑宝贝</a>"),
                                           "title=\"",
                                           "<A HREF=\"",
                                           "</font><br>",
                                           "\x81",
                                           "\xA1\xA1",
                                           " ",
                                           "\t",
                                           "\r\n",
                                           std::string(1, '\0'),
                                           "x"};
  std::mt19937 random(20240601);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(0, 60);
  for (int round = 0; round < 3000; ++round) {
    std::string page;
    for (int n = length(random); n > 0; --n) {
      page += pieces[pick(random)];
    }
    const ListingPage shop = ReadShopPage(page);
    EXPECT_LE(shop.block.size(), page.size());
    EXPECT_LE(ShopItems(page).size(), page.size() / 18);
    const ListingPage on_sale = ReadOnSalePage(page);
    EXPECT_LE(on_sale.block.size(), page.size());
    EXPECT_LE(OnSaleItems(page).size(), page.size() / 13);
  }
}

}  // namespace
}  // namespace quorvane
