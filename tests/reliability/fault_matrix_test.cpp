// Every network command against every kind of network fault: none may crash or hang past the
// (shortened) time-outs, each must end with the outcome it promises, and none may let a fault
// reach ok.ini.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>

#include "account/login.h"
#include "account/user_vault.h"
#include "app/row_checks.h"
#include "app/session.h"
#include "app/session_actions.h"
#include "app/session_login.h"
#include "app/session_token.h"
#include "app/start_listing.h"
#include "app/window_listing_progress.h"
#include "fake_window.h"
#include "listed_row.h"
#include "login_page.h"
#include "market_areas.h"
#include "private_sealing_key.h"
#include "refusing_port.h"
#include "sample_market.h"
#include "search_pages.h"
#include "seller_centre.h"
#include "settings/settings_keys.h"
#include "shared_market_sim.h"
#include "shop_pages.h"
#include "sim_hosts.h"
#include "tableio/verdict_text.h"
#include "temp_dir.h"
#include "text/gbk_codec.h"
#include "texts/failure_text.h"

namespace quorvane {
namespace {

using namespace std::chrono_literals;
using sim::FaultKind;

// Three pages of the shop and of the seller centre, 20 items, 20 and 5.
constexpr int kItems = 45;
constexpr int kPageSize = 20;

// Where a redirect of the fault leads: on the mirror, a second marketplace like the first at
// another origin (another port of the loopback host).
enum class Elsewhere {
  kNowhere,    // the fault names its own location, or none
  kSamePath,   // the command's own path there
  kLoginPage,  // the login page there, as an expired session is sent to
};

struct FaultCase {
  const char* name;
  // None: the marketplace is not reached at all, since the command's address names a port that
  // refuses connections.
  std::optional<sim::Fault> fault;
  // How many requests to the command's path are answered well before the fault hits; none: the
  // command's own number, which spares its first page (or its token).
  std::optional<int> skip{};
  Elsewhere elsewhere = Elsewhere::kNowhere;
};

// The idle time-out is 2 s here and the total one 3 s; the stall lasts well past the first, the
// drip (a byte a second) past the second. Breaks and stalls come after 20 bytes, before any marker
// a command looks for.
const FaultCase kFaults[] = {
    {"Refused", std::nullopt},
    {"ResetMidBody", sim::Fault{.kind = FaultKind::kResetMidBody, .at_byte = 20}},
    {"StallPastIdleTimeOut", sim::Fault{.kind = FaultKind::kStall, .at_byte = 20, .delay = 5s}},
    {"ErrorStatusWithBody",
     sim::Fault{.kind = FaultKind::kErrorStatus, .status = 500, .body = "<p>server busy</p>"}},
    {"RedirectLoop", sim::Fault{.kind = FaultKind::kRedirectLoop}},
    {"TenMegabyteBody", sim::Fault{.kind = FaultKind::kHugeBody, .size = std::size_t{10} << 20}},
    {"ZeroByteFirst", sim::Fault{.kind = FaultKind::kZeroByte, .at_byte = 0}},
    {"InvalidGbk", sim::Fault{.kind = FaultKind::kInvalidGbk, .at_byte = 0}},
    {"UnavailableFromTheFirstPage",
     sim::Fault{.kind = FaultKind::kErrorStatus, .status = 503, .body = "<p>busy</p>"}, 0},
    {"UnavailableOnAMiddlePage",
     sim::Fault{.kind = FaultKind::kErrorStatus, .status = 503, .body = "<p>busy</p>"}},
    {"RedirectToAnotherOrigin", sim::Fault{.kind = FaultKind::kRedirect}, std::nullopt,
     Elsewhere::kSamePath},
    {"BodyWithoutEnd", sim::Fault{.kind = FaultKind::kEndlessBody}},
    {"DripPastTheTotalLimit", sim::Fault{.kind = FaultKind::kDrip, .delay = 1s}},
    {"Found302ToALoginElsewhere", sim::Fault{.kind = FaultKind::kRedirect, .redirect_status = 302},
     std::nullopt, Elsewhere::kLoginPage},
    {"Temporary307ToALoginElsewhere",
     sim::Fault{.kind = FaultKind::kRedirect, .redirect_status = 307}, std::nullopt,
     Elsewhere::kLoginPage},
};
constexpr std::size_t kFaultCount = std::size(kFaults);

enum class Command { kLogin, kShopListing, kSellerCentreListing, kCheck, kToken, kAction };

struct Expected {
  const char* shown;  // UTF-8: the last status message, or the check's status, or the token
  bool remembers_account = false;
};

struct CommandCase {
  const char* name;
  Command command;
  std::string_view path;  // where the marketplace's fault goes
  int skip;               // requests to that path answered well before the fault hits
  bool fixed_host;        // its address is one of the session's hosts, not a typed one
  std::array<Expected, kFaultCount> expected;  // in the order of kFaults
};

constexpr std::string_view kOnSalePath = "/auction/goods/goods_on_sale.htm";

// Both listings end alike, each naming the reason; a page that is not the listing's own says
// which page it is not.
constexpr std::array<Expected, kFaultCount> ListingOutcomes(const char* not_the_page) {
  return {{{"共找到：0个宝贝！（第1页获取失败：无法连接）"},
           {"共找到：20个宝贝！（第2页获取失败：无法连接）"},
           {"共找到：20个宝贝！（第2页获取失败：无法连接）"},
           {"共找到：20个宝贝！（第2页获取失败：服务器返回500）"},
           {"共找到：20个宝贝！（第2页获取失败：无法连接）"},
           {"共找到：45个宝贝！"},
           {not_the_page},
           {"共找到：45个宝贝！"},
           {"共找到：0个宝贝！（第1页获取失败：服务器返回503）"},
           {"共找到：20个宝贝！（第2页获取失败：服务器返回503）"},
           {"共找到：20个宝贝！（第2页获取失败：跳转到其他网站）"},
           {"共找到：20个宝贝！（第2页获取失败：无法连接）"},
           {"共找到：20个宝贝！（第2页获取失败：无法连接）"},
           {"共找到：20个宝贝！（第2页获取失败：跳转到其他网站）"},
           {"共找到：20个宝贝！（第2页获取失败：跳转到其他网站）"}}};
}

// Listings lose their second page of three, the check its second result page (the item is on the
// third), the action all three of its posts (the token comes first). The check's outcomes are
// those of its verdict rules as they stand.
const CommandCase kCommands[] = {
    {.name = "Login",
     .command = Command::kLogin,
     .path = "/member/login.jhtml",
     .skip = 0,
     .fixed_host = true,
     .expected = {{{"小店主 登陆失败..."},
                   {"小店主 登陆失败..."},
                   {"小店主 登陆失败..."},
                   {"小店主 登陆失败..."},
                   {"小店主 登陆失败..."},
                   {"小店主 登陆成功...", true},
                   {"小店主 登陆失败..."},
                   {"小店主 登陆成功...", true},
                   {"小店主 登陆失败..."},
                   {"小店主 登陆失败..."},
                   {"小店主 登陆失败..."},
                   {"小店主 登陆失败..."},
                   {"小店主 登陆失败..."},
                   {"小店主 登陆失败..."},
                   {"小店主 登陆失败..."}}}},
    {.name = "ShopListing",
     .command = Command::kShopListing,
     .path = "/shop",
     .skip = 1,
     .fixed_host = false,
     .expected = ListingOutcomes("共找到：20个宝贝！（第2页获取失败：不是店铺页面）")},
    {.name = "SellerCentreListing",
     .command = Command::kSellerCentreListing,
     .path = kOnSalePath,
     .skip = 1,
     .fixed_host = true,
     .expected = ListingOutcomes("共找到：20个宝贝！（第2页获取失败：不是出售中的宝贝页面）")},
    {.name = "Check",
     .command = Command::kCheck,
     .path = "/search",
     .skip = 1,
     .fixed_host = true,
     .expected = {{{"查询失败"},
                   {"查询失败"},
                   {"查询失败"},
                   {"查询失败"},
                   {"查询失败"},
                   {"状态正常"},
                   {"查询失败"},
                   {"状态正常"},
                   {"查询失败"},
                   {"查询失败"},
                   {"查询失败"},
                   {"查询失败"},
                   {"查询失败"},
                   {"查询失败"},
                   {"查询失败"}}}},
    {.name = "Token",
     .command = Command::kToken,
     .path = kOnSalePath,
     .skip = 0,
     .fixed_host = true,
     .expected = {{{"no token"},
                   {"no token"},
                   {"no token"},
                   {"no token"},
                   {"no token"},
                   {"the session's token"},
                   {"no token"},
                   {"the session's token"},
                   {"no token"},
                   {"no token"},
                   {"no token"},
                   {"no token"},
                   {"no token"},
                   {"no token"},
                   {"no token"}}}},
    {.name = "Action",
     .command = Command::kAction,
     .path = kOnSalePath,
     .skip = 1,
     .fixed_host = true,
     .expected = {{{"操作失败：未获取到令牌，请先登陆..."},
                   {"操作完毕...（3个请求失败）"},
                   {"操作完毕...（3个请求失败）"},
                   {"操作完毕...（3个请求失败）"},
                   {"操作完毕...（3个请求失败）"},
                   {"操作完毕..."},
                   {"操作完毕..."},
                   {"操作完毕..."},
                   {"操作失败：未获取到令牌，请先登陆..."},
                   {"操作完毕...（3个请求失败）"},
                   {"操作完毕...（3个请求失败）"},
                   {"操作完毕...（3个请求失败）"},
                   {"操作完毕...（3个请求失败）"},
                   {"操作完毕...（3个请求失败）"},
                   {"操作完毕...（3个请求失败）"}}}},
};

// What ok.ini holds before each command: every entry of ours, CRLF line ends, GBK bytes.
const std::string kSettingsBefore = Utf8ToGbk(
    "[]\r\nhttps://ostrell.example=https://ostrell.example\r\n"
    "[taobao]\r\nname=旧帐号\r\npass=kept\r\ntburl=old.example.com\r\ndx=1\r\n");

std::string ExpectedText(const Expected& expected) {
  return std::string(expected.shown) + " | " +
         (expected.remembers_account ? "ok.ini remembers the account" : "ok.ini unchanged");
}

using MatrixCell = std::tuple<std::size_t, std::size_t>;

class FaultMatrix : public testing::TestWithParam<MatrixCell> {
 protected:
  static void SetUpTestSuite() { test::UsePrivateSealingKey(); }

  // The session the command runs in, its hosts at `hosts`.
  void PointAt(const MarketHosts& hosts) {
    HttpOptions options;
    options.connect_timeout = 2s;
    options.idle_timeout = 2s;
    options.total_timeout = 3s;
    context_.reset(new Session{.window = window_,
                               .settings = settings_,
                               .http = HttpClient(hosts, options),
                               .vault = test::PrivateVault()});
  }

  void SetUp() override {
    sim_.ClearFaults();
    sim_.ClearRequests();
    Serve();
    PointAt(test::HostsOf(sim_));
    std::ofstream(settings_.Path(), std::ios::binary) << kSettingsBefore;
  }

  // A worker left running by a failed expectation must not outlive the window and context.
  void TearDown() override {
    context_->workers.WaitUntilIdle();
    sim_.ClearFaults();
  }

  void Serve() {
    sim::Marketplace market = test::SampleMarketplace(kItems);
    market.shop_page_size = kPageSize;
    market.seller_page_size = kPageSize;
    state_ = std::make_shared<sim::MarketState>(market);
    sim::ServeShopPages(sim_, state_, "/shop");
    sim::ServeLoginPage(sim_, state_);
    sim::ServeSellerCentre(sim_, state_);
    // The search knows the items by the titles the list shows.
    for (int n = 1; n <= kItems; ++n) {
      market.items[n - 1].title = test::SampleListed(n).title;
    }
    market.items[0].search_result_pages = 3;
    market.items[0].search_page = 2;
    sim::ServeSearch(sim_, std::make_shared<sim::MarketState>(market));
  }

  std::string ShopAddress() const { return sim_.BaseUrl() + "/shop"; }

  // The same marketplace at another origin, for the redirects that lead away from the first.
  static sim::MarketSim& Mirror() {
    // Stopped when the program ends, as SharedMarketSim.
    static sim::MarketSim mirror;
    static const bool served = [] {
      sim::ServeEveryArea(
          mirror, std::make_shared<sim::MarketState>(test::SampleMarketplace(kItems)), "/shop");
      return true;
    }();
    static_cast<void>(served);
    return mirror;
  }

  // Runs the command with the fault in place; what it showed and what became of ok.ini.
  std::string Run(const CommandCase& command, const FaultCase& fault,
                  const std::string& shop_address) {
    const bool needs_login = command.command == Command::kSellerCentreListing ||
                             command.command == Command::kToken ||
                             command.command == Command::kAction;
    if (needs_login) {
      LoginRequest(context_->http, test::SampleAccountName(), test::SampleAccountPassword());
    }
    if (fault.fault) {
      sim::Fault injected = *fault.fault;
      injected.skip = fault.skip.value_or(command.skip);
      if (fault.elsewhere != Elsewhere::kNowhere) {
        injected.location =
            Mirror().BaseUrl() + std::string(fault.elsewhere == Elsewhere::kSamePath
                                                 ? command.path
                                                 : std::string_view("/member/login.jhtml"));
      }
      sim_.InjectFault(std::string(command.path), injected);
    }
    std::string settings_before = SettingsBytes();
    std::string shown;
    switch (command.command) {
      case Command::kLogin:
        SessionLogin(*context_, test::SampleAccountName(), test::SampleAccountPassword());
        shown = window_.LastStatusMessage();
        break;
      case Command::kShopListing:
      case Command::kSellerCentreListing:
        StartListing(
            *context_, {shop_address, command.command == Command::kShopListing},
            std::make_shared<WindowListingProgress>(window_, context_->items, &ListingClosingLine));
        // The start remembers the address and the source; what comes after must not touch it.
        settings_before = SettingsBytes();
        context_->workers.WaitUntilIdle();
        shown = window_.LastStatusMessage();
        break;
      case Command::kCheck:
        AddRows(1, false);
        CheckListRow(*context_, 1);
        shown = Utf8ToGbk(VerdictText(context_->items.At(0)->verdict.kind));
        break;
      case Command::kToken:
        FetchHeldToken(*context_);
        shown = TokenText();
        break;
      case Command::kAction:
        AddRows(kItems, true);
        DelistTickedRows(*context_);
        context_->workers.WaitUntilIdle();
        shown = window_.LastStatusMessage();
        break;
    }
    return GbkToUtf8(shown) + " | " + SettingsOutcome(settings_before);
  }

 private:
  void AddRows(int count, bool ticked) {
    for (int n = 1; n <= count; ++n) {
      const test::SampleRow sample = test::SampleListed(n);
      Item item = test::ListedRow(std::to_string(n), sample.title, sample.price, sample.link);
      item.ticked = ticked;
      context_->items.Append(std::move(item));
    }
  }

  std::string TokenText() {
    const std::string token = context_->seller_token.Get();
    if (token.empty()) {
      return "no token";
    }
    const bool the_sessions = state_->With([&token](sim::Marketplace& market) {
      return market.sessions.size() == 1 && market.sessions.begin()->second == token;
    });
    return the_sessions ? "the session's token" : "token " + token;
  }

  std::string SettingsBytes() {
    std::ifstream file(settings_.Path(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  std::string SettingsOutcome(const std::string& before) {
    const std::string after = SettingsBytes();
    if (after == before) {
      return "ok.ini unchanged";
    }
    if (settings_.ReadSetting(kSettingsSection, "name") == test::SampleAccountName() &&
        context_->vault.Recover(settings_.ReadSetting(kSettingsSection, "pass")) ==
            test::SampleAccountPassword()) {
      return "ok.ini remembers the account";
    }
    return "ok.ini changed to " + GbkToUtf8(after);
  }

  sim::MarketSim& sim_ = test::SharedMarketSim();
  std::shared_ptr<sim::MarketState> state_;
  test::TempDir dir_;
  SettingsFile settings_{dir_.path() / "ok.ini"};
  test::FakeWindow window_;
  std::unique_ptr<Session> context_;
};

TEST_P(FaultMatrix, EndsWithTheCommandsOwnOutcome) {
  const auto [command_index, fault_index] = GetParam();
  const CommandCase& command = kCommands[command_index];
  const FaultCase& fault = kFaults[fault_index];
  const std::string expected = ExpectedText(command.expected[fault_index]);
  const test::RefusingPort refusing;
  if (fault.fault) {
    EXPECT_EQ(Run(command, fault, ShopAddress()), expected);
  } else if (!command.fixed_host) {
    // A typed address: the same form the user types, without a scheme.
    EXPECT_EQ(Run(command, fault, refusing.HostPort() + "/shop"), expected);
  } else {
    PointAt(test::HostsAt("http://" + refusing.HostPort()));
    EXPECT_EQ(Run(command, fault, ShopAddress()), expected);
  }
}

std::string CellName(const testing::TestParamInfo<MatrixCell>& info) {
  return std::string(kCommands[std::get<0>(info.param)].name) + "_" +
         kFaults[std::get<1>(info.param)].name;
}

std::string HttpDateIn(std::chrono::seconds from_now) {
  const std::time_t when =
      std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() + from_now);
  std::tm parts{};
  gmtime_r(&when, &parts);
  char text[64];
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &parts);
  return text;
}

// The check against the ways a search answers without answering, each on its second result page
// (the item is on the third): only a whole page from the search host's own origin is an answer.
TEST_F(FaultMatrix, CheckTellsAnswersFromPagesThatAreNone) {
  const CommandCase& check = kCommands[3];
  const std::string other_origin =
      "http://localhost:" + std::to_string(test::SharedMarketSim().Port());
  const std::string verification = Utf8ToGbk("<html>请拖动滑块完成验证</html>");
  // A whole page of the right size that holds the item: only its status makes it no answer.
  std::string whole = "<a href=\"" + test::SampleListed(1).link + "\">x</a>";
  whole.resize(40000, ' ');
  const struct {
    FaultCase fault;
    const char* verdict;
  } rows[] = {
      {{"RedirectToAnotherOrigin",
        sim::Fault{.kind = FaultKind::kRedirect, .location = other_origin + "/search"}},
       "查询失败"},
      {{"RedirectWithinTheOrigin", sim::Fault{.kind = FaultKind::kRedirectLoop, .times = 1}},
       "状态正常"},
      {{"ErrorStatusWithAWholePage",
        sim::Fault{.kind = FaultKind::kErrorStatus, .status = 500, .body = whole}},
       "查询失败"},
      {{"ShortPageOnce",
        sim::Fault{
            .kind = FaultKind::kErrorStatus, .status = 200, .body = verification, .times = 1}},
       "状态正常"},
      {{"ShortPageAlways",
        sim::Fault{.kind = FaultKind::kErrorStatus, .status = 200, .body = verification}},
       "查询失败"},
      {{"TooManyRequestsRetryAfterSeconds", sim::Fault{.kind = FaultKind::kErrorStatus,
                                                       .status = 429,
                                                       .headers = {{"Retry-After", "1"}},
                                                       .times = 1}},
       "状态正常"},
      {{"UnavailableRetryAfterDate",
        sim::Fault{.kind = FaultKind::kErrorStatus,
                   .status = 503,
                   .headers = {{"Retry-After", HttpDateIn(std::chrono::seconds(1))}},
                   .times = 1}},
       "状态正常"},
      {{"UnavailableAlways",
        sim::Fault{
            .kind = FaultKind::kErrorStatus, .status = 503, .headers = {{"Retry-After", "0"}}}},
       "查询失败"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.fault.name);
    SetUp();
    EXPECT_EQ(Run(check, row.fault, ShopAddress()),
              std::string(row.verdict) + " | ok.ini unchanged");
    TearDown();
  }
}

INSTANTIATE_TEST_SUITE_P(CommandsTimesFaults, FaultMatrix,
                         testing::Combine(testing::Range<std::size_t>(0, std::size(kCommands)),
                                          testing::Range<std::size_t>(0, kFaultCount)),
                         CellName);

}  // namespace
}  // namespace quorvane
