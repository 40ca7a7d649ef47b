#include "items/item_number.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvane {
namespace {

TEST(ItemNumber, IsTheWholeRunOfDigitsOfTheQuerysIdParameter) {
  struct Case {
    const char* link;
    const char* number;
  };
  const std::vector<Case> cases = {
      {"https://item.taobao.com/item.htm?id=5210000001", "5210000001"},
      {"https://item.taobao.com/item.htm?id=52100000019", "52100000019"},
      {"https://item.taobao.com/item.htm?id=612345678901", "612345678901"},
      {"https://item.taobao.com/item.htm?id=52100000019&ns=1", "52100000019"},
      {"//item.taobao.com/item.htm?spm=a1z10.3&id=612345678901&abbucket=7", "612345678901"},
      {"https://item.taobao.com/item.htm?id=612345678901#detail", "612345678901"},
      {"https://item.taobao.com/item.htm?pid=77&id=88", "88"},
      {"https://item.taobao.com/item.htm?id=&id=42", "42"},
      {"https://item.taobao.com/item.htm?id=12ab", "12"},
      {"https://item.taobao.com/item.htm?pid=77", ""},
      {"https://item.taobao.com/item.htm?id=abc", ""},
      {"https://item.taobao.com/item.htm#id=5210000001", ""},
      {"https://item.taobao.com/item.htm?spm=1#x&id=5210000001", ""},  // the fragment goes first
      {"https://item.taobao.com/id=5210000001", ""},
      {"5210000001", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    EXPECT_EQ(std::string(ItemNumber(c.link)), c.number);
  }
}

}  // namespace
}  // namespace quorvane
