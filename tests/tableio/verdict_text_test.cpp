#include "tableio/verdict_text.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(VerdictText, EveryKindHasItsStatusTextAndIsKnownByItAgain) {
  const struct {
    VerdictKind kind;
    std::string_view text;
  } cases[] = {
      {VerdictKind::kUnchecked, ""},      {VerdictKind::kChecking, "正在查询..."},
      {VerdictKind::kNormal, "状态正常"}, {VerdictKind::kDemoted, "已降权或屏蔽"},
      {VerdictKind::kFailed, "查询失败"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VerdictText(c.kind), c.text);
    EXPECT_EQ(VerdictOfText(c.text), c.kind) << c.text;
  }
  for (const std::string_view other : {"正在查询…", "状态正常 ", "已降权", "x"}) {
    EXPECT_FALSE(VerdictOfText(other)) << other;
  }
}

}  // namespace
}  // namespace quorvane
