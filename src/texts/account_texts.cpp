#include "texts/account_texts.h"

namespace quorvane {

std::string_view AccountTextOf(AccountText kind) {
  switch (kind) {
    case AccountText::kLoggingIn:
      return " 正在登陆...";
    case AccountText::kLoggedIn:
      return " 登陆成功...";
    case AccountText::kLoginFailed:
      return " 登陆失败...";
    case AccountText::kLoginNotGbk:
      return "登陆失败：帐号或密码含有GBK无法表示的字符，未发送...";
    case AccountText::kAccountNotRemembered:
      return " 登陆成功，但未能记住帐号：";
    case AccountText::kPasswordNotRemembered:
      return "未能记住密码：没有可保存密钥的地方，下次登陆需重新输入密码...";
    case AccountText::kAccountCleared:
      return "已清除帐号记录...";
    case AccountText::kAccountNotCleared:
      return "未能清除帐号记录：";
    case AccountText::kWebLoggedIn:
      return "网页登陆成功...";
    case AccountText::kWebSessionNotRemembered:
      return "未能记住网页登陆：没有可保存密钥的地方，下次需重新登陆...";
    case AccountText::kWebLoginCancelled:
      return "网页登陆已取消...";
    case AccountText::kPasswordDamaged:
      return "记住的密码已损坏或被改动，请重新登陆";
  }
  return {};
}

std::string CookiesLeftOutText(int count) {
  return std::to_string(count) + "个Cookie无法使用（超过4096字节，或含有制表符、换行），已略过";
}

}  // namespace quorvane
