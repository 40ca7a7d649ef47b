// Every text of the login, the web login's session, the item actions and the window's write of
// ok.ini when it opens, against its kind.
#include <gtest/gtest.h>

#include <string_view>

#include "texts/account_texts.h"
#include "texts/action_texts.h"
#include "texts/settings_texts.h"

namespace quorvane {
namespace {

TEST(AccountTexts, EachKindHasItsText) {
  const struct {
    AccountText kind;
    std::string_view text;
  } cases[] = {
      {AccountText::kLoggingIn, " 正在登陆..."},
      {AccountText::kLoggedIn, " 登陆成功..."},
      {AccountText::kLoginFailed, " 登陆失败..."},
      {AccountText::kLoginNotGbk, "登陆失败：帐号或密码含有GBK无法表示的字符，未发送..."},
      {AccountText::kAccountNotRemembered, " 登陆成功，但未能记住帐号："},
      {AccountText::kPasswordNotRemembered,
       "未能记住密码：没有可保存密钥的地方，下次登陆需重新输入密码..."},
      {AccountText::kAccountCleared, "已清除帐号记录..."},
      {AccountText::kAccountNotCleared, "未能清除帐号记录："},
      {AccountText::kWebLoggedIn, "网页登陆成功..."},
      {AccountText::kWebSessionNotRemembered,
       "未能记住网页登陆：没有可保存密钥的地方，下次需重新登陆..."},
      {AccountText::kWebLoginCancelled, "网页登陆已取消..."},
      {AccountText::kPasswordDamaged, "记住的密码已损坏或被改动，请重新登陆"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AccountTextOf(c.kind), c.text) << static_cast<int>(c.kind);
  }
  EXPECT_EQ(CookiesLeftOutText(3), "3个Cookie无法使用（超过4096字节，或含有制表符、换行），已略过");
  EXPECT_EQ(SettingsNotWrittenText(), "未能写入设置文件：");
}

TEST(ActionTexts, EachKindAndEachEndingHasItsText) {
  const struct {
    ActionText kind;
    std::string_view text;
  } kinds[] = {
      {ActionText::kDeleting, "正在操作删除宝贝..."},
      {ActionText::kDelisting, "正在操作下架宝贝..."},
      {ActionText::kNoToken, "操作失败：未获取到令牌，请先登陆..."},
  };
  for (const auto& c : kinds) {
    EXPECT_EQ(ActionTextOf(c.kind), c.text) << static_cast<int>(c.kind);
  }
  const struct {
    int failed_posts;
    int rows_without_number;
    std::string_view text;
  } endings[] = {
      {0, 0, "操作完毕..."},
      {2, 0, "操作完毕...（2个请求失败）"},
      {0, 1, "操作完毕...（1个宝贝无编号，未操作）"},
      {3, 12, "操作完毕...（3个请求失败）（12个宝贝无编号，未操作）"},
  };
  for (const auto& c : endings) {
    EXPECT_EQ(ActionDoneText(c.failed_posts, c.rows_without_number), c.text);
  }
}

}  // namespace
}  // namespace quorvane
