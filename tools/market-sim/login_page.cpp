#include "login_page.h"

#include <random>

#include "text/gbk_codec.h"

namespace quorvane::sim {
namespace {

// A value no client can guess, so that only the login's own cookie reaches the seller centre.
std::string RandomHex(int bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::random_device random;
  std::uniform_int_distribution<int> byte(0, 255);
  std::string hex;
  for (int i = 0; i < bytes; ++i) {
    const int value = byte(random);
    hex += kDigits[value / 16];
    hex += kDigits[value % 16];
  }
  return hex;
}

std::string LoggedInPage(const std::string& name) {
  return Utf8ToGbk(
             "<html><head><title>我的淘宝</title></head><body>\n"
             "<div class=\"menu-bd-panel\">欢迎您，") +
         name + "</div>\n</body></html>\n";
}

std::string LoginForm() {
  return Utf8ToGbk(
      "<html><head><title>淘宝网 - 登录</title></head><body>\n"
      "<div class=\"error\">您输入的密码和账户名不匹配</div>\n"
      "<form action=\"/member/login.jhtml\"><input name=\"TPL_username\">"
      "<input name=\"TPL_password\" type=\"password\"></form>\n</body></html>\n");
}

}  // namespace

void ServeLoginPage(MarketSim& sim, std::shared_ptr<MarketState> state) {
  sim.Route("/member/login.jhtml", [state](const RecordedRequest& request) {
    const std::string name = request.QueryValue("TPL_username");
    const std::string password = request.QueryValue("TPL_password");
    return state->With([&](Marketplace& market) {
      const SimAccount& account = market.account;
      if (account.name.empty() || name != account.name || password != account.password) {
        return Reply{200, {{"Content-Type", "text/html; charset=GBK"}}, LoginForm()};
      }
      const std::string session = RandomHex(16);
      market.sessions[session] = RandomHex(8);
      return Reply{200,
                   {{"Content-Type", "text/html; charset=GBK"},
                    {"Set-Cookie", std::string(kSessionCookie) + "=" + session + "; Path=/"}},
                   LoggedInPage(name)};
    });
  });
}

}  // namespace quorvane::sim
