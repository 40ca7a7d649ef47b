#include "login_page.h"

#include <optional>
#include <random>
#include <string_view>
#include <vector>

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

// A new session when the name and password are the account's.
std::optional<std::string> OpenSession(Marketplace& market, const std::string& name,
                                       const std::string& password) {
  const SimAccount& account = market.account;
  if (account.name.empty() || name != account.name || password != account.password) {
    return std::nullopt;
  }
  const std::string session = RandomHex(16);
  market.sessions[session] = RandomHex(8);
  return session;
}

std::string FirstFormValue(std::string_view form, std::string_view key) {
  const std::vector<std::string> values = FormValues(form, key);
  return values.empty() ? std::string() : values.front();
}

// The login as a browser meets it: a form whose script posts the name and password, sets the
// session cookie it is given for the whole marketplace (the domain above "login.", as the
// marketplace's hosts are named) and moves on to the seller centre ("sell." beside "login.").
std::string WebLoginPage() {
  return Utf8ToGbk(R"(<html><head><title>淘宝网 - 登录</title></head><body>
<form id="login-form" method="post" action="/member/web_login.jhtml">
<input id="TPL_username" name="TPL_username"><input id="TPL_password" name="TPL_password" type="password">
<button id="login-submit" type="submit">登录</button></form>
<div id="login-error"></div>
<script>
document.getElementById('login-form').addEventListener('submit', function (event) {
  event.preventDefault();
  fetch('/member/web_login.jhtml', {method: 'POST', body: new URLSearchParams(new FormData(this))})
    .then(function (answer) { return answer.ok ? answer.text() : ''; })
    .then(function (session) {
      if (!session) {
        document.getElementById('login-error').textContent = 'refused';
        return;
      }
      var host = location.hostname;
      var marketplace = host.indexOf('login.') === 0 ? host.substring(6) : '';
      document.cookie = ')" +
                   std::string(kSessionCookie) + R"(=' + session + '; path=/' +
          (marketplace ? '; domain=' + marketplace : '');
      var seller = marketplace ? 'sell.' + marketplace : host;
      location.href = location.protocol + '//' + seller + (location.port ? ':' + location.port : '') +
          '/auction/goods/goods_on_sale.htm';
    });
});
</script>
</body></html>
)");
}

}  // namespace

void ServeLoginPage(MarketSim& sim, std::shared_ptr<MarketState> state) {
  sim.Route("/member/login.jhtml", [state](const RecordedRequest& request) {
    if (request.Query().empty()) {
      return Reply{200, {{"Content-Type", "text/html; charset=GBK"}}, WebLoginPage()};
    }
    const std::string name = request.QueryValue("TPL_username");
    const std::string password = request.QueryValue("TPL_password");
    return state->With([&](Marketplace& market) {
      const std::optional<std::string> session = OpenSession(market, name, password);
      if (!session) {
        return Reply{200, {{"Content-Type", "text/html; charset=GBK"}}, LoginForm()};
      }
      return Reply{200,
                   {{"Content-Type", "text/html; charset=GBK"},
                    {"Set-Cookie", std::string(kSessionCookie) + "=" + *session + "; Path=/"}},
                   LoggedInPage(name)};
    });
  });
  // The web page's script posts the form here, in UTF-8, and sets the session's cookie itself.
  sim.Route("/member/web_login.jhtml", [state](const RecordedRequest& request) {
    const std::string name = Utf8ToGbk(FirstFormValue(request.body, "TPL_username"));
    const std::string password = Utf8ToGbk(FirstFormValue(request.body, "TPL_password"));
    return state->With([&](Marketplace& market) {
      const std::optional<std::string> session = OpenSession(market, name, password);
      return session ? Reply{200, {{"Content-Type", "text/plain"}}, *session}
                     : Reply{403, {{"Content-Type", "text/plain"}}, ""};
    });
  });
}

void ExpireSessions(MarketState& state) {
  state.With([](Marketplace& market) { market.sessions.clear(); });
}

}  // namespace quorvane::sim
