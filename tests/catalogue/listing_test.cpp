// StartListing and both listing workers against the simulated marketplace.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>

#include "account/login.h"
#include "app/session.h"
#include "app/start_listing.h"
#include "app/window_listing_progress.h"
#include "catalogue/page_loop.h"
#include "fake_window.h"
#include "listed_row.h"
#include "login_page.h"
#include "private_sealing_key.h"
#include "sample_market.h"
#include "seller_centre.h"
#include "settings/settings_keys.h"
#include "shared_market_sim.h"
#include "shop_pages.h"
#include "sim_hosts.h"
#include "temp_dir.h"
#include "test_session.h"
#include "text/gbk_codec.h"
#include "texts/failure_text.h"

namespace quorvane {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::string_view kOnSalePath = "/auction/goods/goods_on_sale.htm";

std::string Gbk(std::string_view utf8) {
  return Utf8ToGbk(utf8);
}

class ListingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sim_.ClearFaults();
    sim_.ClearRequests();
  }

  // A worker left running by a failed expectation must not outlive the window and context.
  void TearDown() override { context_.workers.WaitUntilIdle(); }

  // A fresh marketplace behind every page, the shop at `shop_path`.
  void Serve(sim::Marketplace market, std::string shop_path = "/shop") {
    auto state = std::make_shared<sim::MarketState>(std::move(market));
    sim::ServeShopPages(sim_, state, std::move(shop_path));
    sim::ServeLoginPage(sim_, state);
    sim::ServeSellerCentre(sim_, state);
  }

  void Start(std::string_view address, bool shop_pages) {
    ended_.reset();
    StartListing(context_, {std::string(address), shop_pages}, progress_,
                 [this](const ListingOutcome& outcome) { ended_ = outcome; });
  }

  // How the last listing that ended ended.
  const ListingOutcome& Ended() {
    EXPECT_TRUE(ended_.has_value());
    static const ListingOutcome none{};
    return ended_ ? *ended_ : none;
  }

  void ListShop(std::string_view address) {
    Start(address, true);
    context_.workers.WaitUntilIdle();
  }

  // The address is the one the window's box holds, which the listing only remembers.
  void ListSellerCentre(std::string_view address = "") {
    Start(address, false);
    context_.workers.WaitUntilIdle();
  }

  void LogIn() {
    ASSERT_TRUE(
        LoginRequest(context_.http, test::SampleAccountName(), test::SampleAccountPassword()));
  }

  std::vector<std::string> Targets(std::string_view path) {
    std::vector<std::string> targets;
    for (const sim::RecordedRequest& request : sim_.RequestsTo(path)) {
      targets.push_back(request.target);
    }
    return targets;
  }

  // Every row as its number, title, price and link, and whether it has a verdict or a tick.
  std::vector<std::vector<std::string>> Rows() {
    std::vector<std::vector<std::string>> rows;
    for (const Item& item : context_.items.Snapshot()) {
      const bool fresh = item.verdict.kind == VerdictKind::kUnchecked && !item.ticked;
      rows.push_back({item.ordinal, item.title, item.price, item.link, fresh ? "" : "not fresh"});
    }
    return rows;
  }

  // The sample's items first to last, numbered from 1, as the list must show them.
  static std::vector<std::vector<std::string>> SampleRows(int first, int last) {
    std::vector<std::vector<std::string>> rows;
    for (int n = first; n <= last; ++n) {
      const test::SampleRow item = test::SampleListed(n);
      rows.push_back(
          {std::to_string(rows.size() + 1), item.title, item.price, item.link, std::string()});
    }
    return rows;
  }

  std::string SettingsText() {
    std::ifstream file(settings_.Path(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  std::string Setting(std::string_view key) { return settings_.ReadSetting(kSettingsSection, key); }

  static sim::Marketplace Shop(int items, int page_size) {
    sim::Marketplace market = test::SampleMarketplace(items);
    market.shop_page_size = page_size;
    market.seller_page_size = page_size;
    return market;
  }

  sim::MarketSim& sim_ = test::SharedMarketSim();
  test::TestSession session_{test::HostsOf(sim_)};
  SettingsFile& settings_ = session_.settings;
  test::FakeWindow& window_ = session_.fake_window;
  Session& context_ = session_.context;
  std::shared_ptr<WindowListingProgress> progress_ =
      std::make_shared<WindowListingProgress>(window_, context_.items, &ListingClosingLine);
  std::optional<ListingOutcome> ended_;
};

TEST_F(ListingTest, AShopOfThreePagesListsEveryItemOnceNumberedAcrossThePages) {
  Serve(Shop(7, 3));
  const std::string address = sim_.BaseUrl() + "/shop";
  ListShop(address);

  EXPECT_THAT(Targets("/shop"), ElementsAre("/shop?search=y&pageNum=1", "/shop?search=y&pageNum=2",
                                            "/shop?search=y&pageNum=3"));
  EXPECT_EQ(Rows(), SampleRows(1, 7));
  EXPECT_THAT(
      window_.StatusMessages(),
      ElementsAre(Gbk("正在获取店铺中的宝贝！"), Gbk("正在获取第1页！"), Gbk("正在获取第2页！"),
                  Gbk("正在获取第3页！"), Gbk("共找到：7个宝贝！")));
  EXPECT_EQ(Setting("tburl"), address);
  EXPECT_EQ(Setting("dx"), "1");
  EXPECT_TRUE(window_.IsEnabled(Button::kListing));
  EXPECT_FALSE(context_.listing_running);
}

// The listing's pages follow one another over the connection the first one opened, the seller
// centre's over the login's.
TEST_F(ListingTest, EveryPageOfAListingComesOverOneConnection) {
  Serve(Shop(40, 4));
  ListShop(sim_.BaseUrl() + "/shop");
  EXPECT_EQ(Targets("/shop").size(), 10u);
  EXPECT_EQ(context_.items.Count(), 40);
  EXPECT_EQ(sim_.ConnectionsAccepted(), 1);

  LogIn();
  ListSellerCentre();
  EXPECT_EQ(Targets(kOnSalePath).size(), 10u);
  EXPECT_EQ(context_.items.Count(), 40);
  EXPECT_EQ(sim_.ConnectionsAccepted(), 1);
}

TEST_F(ListingTest, OnlyAFinalLowerCaseDotComGetsASlashBeforeTheQuery) {
  const struct {
    std::string typed;   // after the sim's base address
    std::string served;  // the path the shop's pages are at
    std::string target;  // what the first page request asks for
  } cases[] = {
      {"/x.com", "/x.com/", "/x.com/?search=y&pageNum=1"},
      {"/x.COM", "/x.COM", "/x.COM?search=y&pageNum=1"},
      {"/shop/", "/shop/", "/shop/?search=y&pageNum=1"},
      {"/shop/list.htm", "/shop/list.htm", "/shop/list.htm?search=y&pageNum=1"},
      {"/shop?id=5", "/shop", "/shop?search=y&pageNum=1"},
  };
  for (const auto& c : cases) {
    sim_.ClearRequests();
    Serve(Shop(2, 20), c.served);
    ListShop(sim_.BaseUrl() + c.typed);
    EXPECT_THAT(Targets(c.served), ElementsAre(c.target)) << c.typed;
    EXPECT_EQ(Rows(), SampleRows(1, 2)) << c.typed;
  }
}

// A page that is not one of the shop's (a verification page served in its place) is no answer:
// the listing fails there, and its items are not used.
TEST_F(ListingTest, APageWithoutTheMarketplaceNameFailsTheListingBeforeItsItemsAreUsed) {
  sim::Marketplace market = Shop(6, 2);
  market.shop_page_without_name = 2;
  Serve(market);
  ListShop(sim_.BaseUrl() + "/shop");

  EXPECT_THAT(Targets("/shop"),
              ElementsAre("/shop?search=y&pageNum=1", "/shop?search=y&pageNum=2"));
  EXPECT_EQ(Rows(), SampleRows(1, 2));
  EXPECT_EQ(window_.LastStatusMessage(), Gbk("共找到：2个宝贝！（第2页获取失败：不是店铺页面）"));
}

TEST_F(ListingTest, AnEmptyAddressOnlyRemembersTheAddressAndTheSource) {
  Serve(Shop(2, 20));
  context_.items.Append(test::ListedRow("kept"));
  ListShop("");

  EXPECT_THAT(SettingsText(), ::testing::HasSubstr("tburl="));
  EXPECT_EQ(Setting("tburl"), "");
  EXPECT_EQ(Setting("dx"), "1");
  EXPECT_THAT(sim_.Requests(), IsEmpty());
  EXPECT_THAT(window_.StatusMessages(), IsEmpty());
  EXPECT_EQ(context_.items.At(0)->ordinal, "kept");
  EXPECT_TRUE(window_.IsEnabled(Button::kListing));
  EXPECT_FALSE(context_.listing_running);
}

TEST_F(ListingTest, TheSellerCentreListsTheSellersItemsAfterALogin) {
  Serve(Shop(45, 20));
  LogIn();
  sim_.ClearRequests();
  ListSellerCentre("typed.taobao.com");

  EXPECT_THAT(Targets(kOnSalePath), ElementsAre(std::string(kOnSalePath) + "?page=1",
                                                std::string(kOnSalePath) + "?page=2",
                                                std::string(kOnSalePath) + "?page=3"));
  EXPECT_EQ(Rows(), SampleRows(1, 45));
  EXPECT_THAT(
      window_.StatusMessages(),
      ElementsAre(Gbk("正在获取出售中的宝贝！"), Gbk("正在获取第1页！"), Gbk("正在获取第2页！"),
                  Gbk("正在获取第3页！"), Gbk("共找到：45个宝贝！")));
  EXPECT_EQ(Setting("tburl"), "typed.taobao.com");
  EXPECT_EQ(Setting("dx"), "0");
  EXPECT_TRUE(window_.IsEnabled(Button::kListing));
}

// The seller centre's page names who is logged in: a web login too, which no name was typed for,
// shows the account and records its runs under it, whatever ok.ini remembers.
TEST_F(ListingTest, TheSellerCentreListingTellsWhoIsLoggedIn) {
  Serve(Shop(3, 20));
  LogIn();
  context_.seller_account.Forget();
  settings_.WriteSetting(kSettingsSection, kUserNameKey, "someone-else");
  ListSellerCentre();

  EXPECT_EQ(context_.seller_account.Get(), test::SampleAccountName());
  EXPECT_EQ(window_.Account(), test::SampleAccountName());
  EXPECT_EQ(context_.items.Source(), test::SampleAccountName());
}

// Without a login the seller centre shows no on-sale page at all, which is no empty shop.
TEST_F(ListingTest, WithoutALoginTheSellerCentreListingFailsAfterOneRequest) {
  Serve(Shop(45, 20));
  context_.items.Append(test::ListedRow("old"));
  ListSellerCentre();

  EXPECT_EQ(Targets(kOnSalePath).size(), 1u);
  EXPECT_THAT(Rows(), IsEmpty());
  EXPECT_EQ(window_.LastStatusMessage(),
            Gbk("共找到：0个宝贝！（第1页获取失败：不是出售中的宝贝页面）"));
}

TEST_F(ListingTest, APageLostInTransportIsNamedAfterTheCount) {
  Serve(Shop(7, 3));
  sim_.InjectFault("/shop", {.kind = sim::FaultKind::kResetMidBody, .at_byte = 40, .skip = 1});
  ListShop(sim_.BaseUrl() + "/shop");

  EXPECT_EQ(Targets("/shop").size(), 2u);
  EXPECT_EQ(Rows(), SampleRows(1, 3));
  EXPECT_EQ(window_.LastStatusMessage(), Gbk("共找到：3个宝贝！（第2页获取失败：无法连接）"));
  EXPECT_TRUE(window_.IsEnabled(Button::kListing));
  EXPECT_FALSE(context_.listing_running);
}

TEST_F(ListingTest, TheSellerCentreNamesALostPageToo) {
  Serve(Shop(7, 3));
  LogIn();
  sim_.InjectFault(std::string(kOnSalePath), {.kind = sim::FaultKind::kResetMidBody});
  ListSellerCentre();

  EXPECT_THAT(Rows(), IsEmpty());
  EXPECT_EQ(window_.LastStatusMessage(), Gbk("共找到：0个宝贝！（第1页获取失败：无法连接）"));
}

TEST_F(ListingTest, AnAnsweredErrorPageIsAFailedPage) {
  Serve(Shop(7, 3));
  for (const int status : {500, 503, 404, 204}) {
    SCOPED_TRACE(status);
    sim_.ClearFaults();
    sim_.ClearRequests();
    sim_.InjectFault("/shop", {.kind = sim::FaultKind::kErrorStatus,
                               .status = status,
                               .body = "server busy",
                               .times = 1,
                               .skip = 1});
    ListShop(sim_.BaseUrl() + "/shop");

    EXPECT_EQ(Targets("/shop").size(), 2u);
    EXPECT_EQ(Rows(), SampleRows(1, 3));
    EXPECT_EQ(window_.LastStatusMessage(),
              Gbk("共找到：3个宝贝！（第2页获取失败：服务器返回" + std::to_string(status) + "）"));
    EXPECT_EQ(Ended().failed_page, 2);
  }
}

TEST_F(ListingTest, APageRedirectedToAnotherOriginIsAFailedPage) {
  sim::MarketSim elsewhere;
  // Another origin serving the very same shop: what it says is still not the shop's answer.
  auto state = std::make_shared<sim::MarketState>(Shop(7, 3));
  sim::ServeShopPages(elsewhere, state, "/shop");
  sim::ServeSellerCentre(elsewhere, state);
  Serve(Shop(7, 3));
  for (const std::string& path : {std::string("/shop"), std::string(kOnSalePath)}) {
    SCOPED_TRACE(path);
    sim::Fault moved{.kind = sim::FaultKind::kRedirect, .skip = 1};
    moved.location = elsewhere.BaseUrl() + path + "?page=2&search=y&pageNum=2";
    sim_.ClearFaults();
    sim_.InjectFault(path, moved);
    if (path == "/shop") {
      ListShop(sim_.HostPort() + "/shop");
    } else {
      LogIn();
      ListSellerCentre();
    }
    EXPECT_EQ(Rows(), SampleRows(1, 3));
    EXPECT_EQ(window_.LastStatusMessage(),
              Gbk("共找到：3个宝贝！（第2页获取失败：跳转到其他网站）"));
  }
}

// The listing's outcome tells apart what kept a page away; the items of the pages before it are
// listed all the same.
TEST_F(ListingTest, AFailedListingSaysWhatKeptItsPageAway) {
  sim::MarketSim elsewhere;
  sim::ServeShopPages(elsewhere, std::make_shared<sim::MarketState>(Shop(7, 3)), "/shop");
  sim::Fault moved{.kind = sim::FaultKind::kRedirect, .skip = 1};
  moved.location = elsewhere.BaseUrl() + "/shop?search=y&pageNum=2";
  const struct {
    const char* name;
    sim::Fault fault;
    Failure::Kind kind;
  } cases[] = {
      {"cut off",
       {.kind = sim::FaultKind::kResetMidBody, .at_byte = 40, .skip = 1},
       Failure::Kind::kTransport},
      {"error page",
       {.kind = sim::FaultKind::kErrorStatus, .status = 500, .body = "busy", .times = 1, .skip = 1},
       Failure::Kind::kStatus},
      {"another origin", moved, Failure::Kind::kWrongHost},
  };
  Serve(Shop(7, 3));
  WindowListingProgress progress(window_, context_.items, &ListingClosingLine);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim_.ClearFaults();
    sim_.InjectFault("/shop", c.fault);
    context_.items.Clear();
    const std::optional<ListingOutcome> listed =
        ListInto(context_, {sim_.BaseUrl() + "/shop"}, progress);
    ASSERT_TRUE(listed && listed->failure);
    EXPECT_EQ(listed->failure->kind, c.kind);
    EXPECT_EQ(Rows(), SampleRows(1, 3));
    EXPECT_EQ(listed->failed_page, 2);
  }

  sim::Marketplace verification = Shop(7, 3);
  verification.shop_page_without_name = 2;
  Serve(verification);
  sim_.ClearFaults();
  context_.items.Clear();
  const std::optional<ListingOutcome> not_the_page =
      ListInto(context_, {sim_.BaseUrl() + "/shop"}, progress);
  ASSERT_TRUE(not_the_page && not_the_page->failure);
  EXPECT_EQ(not_the_page->failure->kind, Failure::Kind::kNotThePage);

  // A whole listing gives its items and the rows the list holds with them.
  Serve(Shop(7, 3));
  context_.items.Clear();
  context_.items.Append(test::ListedRow("kept"));
  const std::optional<ListingOutcome> whole =
      ListInto(context_, {sim_.BaseUrl() + "/shop"}, progress);
  ASSERT_TRUE(whole);
  EXPECT_TRUE(whole->Whole());
  EXPECT_EQ(whole->rows, 8);
  EXPECT_EQ(whole->failed_page, 0);
  EXPECT_EQ(window_.LastStatusMessage(), Gbk("共找到：8个宝贝！"));
}

TEST_F(ListingTest, APageThatAddsNoNewItemEndsTheListingWithoutCountingTwice) {
  sim::Marketplace market = Shop(2, 20);
  market.shop_pages_never_end = true;
  Serve(market);
  ListShop(sim_.BaseUrl() + "/shop");
  // The second page lists nothing and yet says more follow: no page of the shop's.
  EXPECT_EQ(Targets("/shop").size(), 2u);
  EXPECT_EQ(Rows(), SampleRows(1, 2));
  EXPECT_EQ(window_.LastStatusMessage(), Gbk("共找到：2个宝贝！（第2页获取失败：不是店铺页面）"));

  // A shop that answers every page with its first one; a page with only the shop's name is no
  // shop page at all.
  const std::string first_page =
      Gbk("taobao<ul class=\"shop-list\"><div class=\"item\"><a href=\"//1\" "
          "class=\"permalink\">One</a><strong>1元</strong></ul>");
  for (const std::string& page : {first_page, std::string("taobao")}) {
    sim_.ClearRequests();
    sim_.Route("/same", [page](const sim::RecordedRequest&) { return sim::Reply{200, {}, page}; });
    ListShop(sim_.BaseUrl() + "/same");
    EXPECT_EQ(Targets("/same").size(), page == first_page ? 2u : 1u);
    EXPECT_EQ(context_.items.Count(), page == first_page ? 1 : 0);
    EXPECT_EQ(Ended().failed_page, page == first_page ? 0 : 1);
  }
}

// A shop page of `items`, each linked as `link(i)`, that announces another page.
std::string EndlessPage(int items, const std::function<std::string(int)>& link,
                        const std::string& title) {
  std::string page = Gbk("taobao<ul class=\"shop-list\">");
  for (int i = 0; i < items; ++i) {
    page += "<div class=\"item\"><a href=\"" + link(i) + "\" class=\"permalink\">" + title +
            "</a><strong>1" + Gbk("元") + "</strong>";
  }
  return page + "</ul>";
}

// Shops whose pages never end: each stops where it adds nothing new, or at a bound it names.
TEST_F(ListingTest, EndlessListingsStopAtTheirFirstPageOfNothingNewOrAtABoundTheyName) {
  const struct {
    const char* what;
    std::function<std::string(int page)> page;
    std::size_t requests;
    int items;
    std::string says;
    bool cut_short;
  } cases[] = {
      {"the same two item numbers with a new title on every page",
       [](int page) {
         return EndlessPage(
             2,
             [](int i) {
               return "//item.htm?spm=" + std::to_string(i) + "&id=52" + std::to_string(i);
             },
             "Title " + std::to_string(page));
       },
       2, 2, "共找到：2个宝贝！", false},
      {"one new item on every page",
       [](int page) {
         return EndlessPage(
             1, [page](int) { return "//" + std::to_string(page); }, "Item");
       },
       static_cast<std::size_t>(kMaxListingPages), kMaxListingPages,
       "共找到：1000个宝贝！（已达到1000页上限，列表可能不全）", true},
      {"400 new items on every page",
       [](int page) {
         return EndlessPage(
             400, [page](int i) { return "//item.htm?id=" + std::to_string(page * 1000 + i); },
             "Item");
       },
       250, kMaxListingItems, "共找到：100000个宝贝！（已达到100000个宝贝上限，列表可能不全）",
       true},
      {"one page of more than 100,000 items",
       [](int) {
         return EndlessPage(
             kMaxListingItems + 5, [](int i) { return "//item.htm?id=" + std::to_string(i + 1); },
             "Item");
       },
       1, kMaxListingItems, "共找到：100000个宝贝！（已达到100000个宝贝上限，列表可能不全）", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sim_.ClearRequests();
    sim_.Route("/endless", [&c](const sim::RecordedRequest& request) {
      return sim::Reply{200, {}, c.page(std::stoi(request.QueryValue("pageNum")))};
    });
    ListShop(sim_.BaseUrl() + "/endless");

    const auto targets = Targets("/endless");
    ASSERT_EQ(targets.size(), c.requests);
    EXPECT_EQ(targets.back(), "/endless?search=y&pageNum=" + std::to_string(c.requests));
    EXPECT_EQ(context_.items.Count(), c.items);
    EXPECT_EQ(window_.LastStatusMessage(), Gbk(c.says));
    EXPECT_EQ(Ended().page_bound != 0 || Ended().item_bound != 0, c.cut_short);
    EXPECT_EQ(Ended().failed_page, 0);
  }
}

TEST_F(ListingTest, AShopAddressCopiedWithAFragmentOrAPageQueryListsEachItemOnce) {
  Serve(Shop(7, 3));
  for (const std::string typed :
       {"/shop#frag", "/shop?pageNum=2", "/shop?search=y&pageNum=2#top"}) {
    SCOPED_TRACE(typed);
    sim_.ClearRequests();
    ListShop(sim_.BaseUrl() + std::string(typed));
    EXPECT_THAT(Targets("/shop"),
                ElementsAre("/shop?search=y&pageNum=1", "/shop?search=y&pageNum=2",
                            "/shop?search=y&pageNum=3"));
    EXPECT_EQ(Rows(), SampleRows(1, 7));
    EXPECT_EQ(window_.LastStatusMessage(), Gbk("共找到：7个宝贝！"));
  }
}

TEST_F(ListingTest, TitlesShowTheTextTheirCharacterReferencesStandFor) {
  sim::Marketplace market = Shop(2, 20);
  market.items[0].title = Gbk("A&B <x> \"y\" 'z' 中");
  market.items[1].title = Gbk("&amp;已转义");
  Serve(market);
  ListShop(sim_.BaseUrl() + "/shop");
  ASSERT_EQ(context_.items.Count(), 2);
  EXPECT_EQ(context_.items.At(0)->title, Gbk("A&B <x> \"y\" 'z' 中"));
  EXPECT_EQ(context_.items.At(1)->title, Gbk("&amp;已转义"));

  LogIn();
  ListSellerCentre();
  ASSERT_EQ(context_.items.Count(), 2);
  EXPECT_EQ(context_.items.At(0)->title, Gbk("A&B <x> \"y\" 'z' 中"));
  EXPECT_EQ(context_.items.At(1)->title, Gbk("&amp;已转义"));
}

TEST_F(ListingTest, NothingStartsWhileAListingOrAQueryRunIsInProgress) {
  Serve(Shop(2, 20));
  for (std::atomic<bool>* busy : {&context_.listing_running, &context_.query_run_running}) {
    *busy = true;
    context_.items.Append(test::ListedRow("kept"));
    ListShop(sim_.BaseUrl() + "/shop");
    ListSellerCentre(sim_.BaseUrl() + "/shop");

    EXPECT_FALSE(std::filesystem::exists(settings_.Path()));
    EXPECT_THAT(sim_.Requests(), IsEmpty());
    EXPECT_THAT(window_.StatusMessages(), IsEmpty());
    EXPECT_EQ(context_.items.At(0)->ordinal, "kept");
    EXPECT_TRUE(window_.IsEnabled(Button::kListing));
    *busy = false;
    context_.items.Clear();
  }
}

// A shop whose one page is held back until the test lets it go, so that a listing is surely in
// progress meanwhile. The route outlives the test, so what it waits on is shared with it.
class HeldShop {
 public:
  HeldShop(sim::MarketSim& sim, std::string path) : gate_(std::make_shared<Gate>()) {
    sim.Route(std::move(path), [gate = gate_](const sim::RecordedRequest&) {
      std::unique_lock guard(gate->lock);
      gate->opened.wait(guard, [&gate] { return gate->open; });
      return sim::Reply{200, {}, Page()};
    });
  }
  ~HeldShop() { Release(); }
  HeldShop(const HeldShop&) = delete;
  HeldShop& operator=(const HeldShop&) = delete;

  void Release() {
    std::lock_guard guard(gate_->lock);
    gate_->open = true;
    gate_->opened.notify_all();
  }

 private:
  struct Gate {
    std::mutex lock;
    std::condition_variable opened;
    bool open = false;
  };

  static std::string Page() {
    return Gbk(
        "taobao<ul class=\"shop-list\"><div class=\"item\"><a href=\"//1\" "
        "class=\"permalink\">One</a><strong>1元</strong></ul><!--没有下一页-->");
  }

  std::shared_ptr<Gate> gate_;
};

TEST_F(ListingTest, ASecondStartDuringAListingDoesNothing) {
  HeldShop held(sim_, "/held");
  const std::string address = sim_.BaseUrl() + "/held";
  Start(address, true);
  // The list is being refilled: nothing that uses it can act until the listing ends.
  for (const Button button :
       {Button::kListing, Button::kQueryRun, Button::kDelist, Button::kDelete}) {
    EXPECT_FALSE(window_.IsEnabled(button)) << static_cast<int>(button);
  }

  context_.items.Append(test::ListedRow("mine"));
  Start(address, true);
  Start(address, false);
  const std::string source_during = Setting("dx");
  held.Release();
  context_.workers.WaitUntilIdle();

  EXPECT_EQ(source_during, "1");
  EXPECT_EQ(Targets("/held").size(), 1u);
  EXPECT_THAT(Targets(kOnSalePath), IsEmpty());
  EXPECT_THAT(Rows(), ElementsAre(ElementsAre("mine", "", "", "", ""),
                                  ElementsAre("1", "One", "1", "//1", "")));
  EXPECT_EQ(window_.LastStatusMessage(), Gbk("共找到：2个宝贝！"));
  for (const Button button :
       {Button::kListing, Button::kQueryRun, Button::kDelist, Button::kDelete}) {
    EXPECT_TRUE(window_.IsEnabled(button)) << static_cast<int>(button);
  }
  EXPECT_FALSE(context_.listing_running);
}

// The same shop written in each markup a browser reads alike lists exactly as today's markup
// does, from the shop's pages and from the seller centre.
class MarkupListingTest : public ListingTest, public ::testing::WithParamInterface<sim::Markup> {};

TEST_P(MarkupListingTest, ListsTheSameItemsAsTodaysMarkup) {
  sim::Marketplace market = Shop(7, 3);
  market.markup = GetParam();
  Serve(market);
  ListShop(sim_.BaseUrl() + "/shop");
  EXPECT_EQ(Rows(), SampleRows(1, 7));
  EXPECT_EQ(window_.LastStatusMessage(), Gbk("共找到：7个宝贝！"));

  LogIn();
  ListSellerCentre();
  EXPECT_EQ(Rows(), SampleRows(1, 7));
  EXPECT_EQ(window_.LastStatusMessage(), Gbk("共找到：7个宝贝！"));
}

INSTANTIATE_TEST_SUITE_P(Variants, MarkupListingTest,
                         ::testing::Values(sim::Markup::kToday, sim::Markup::kSingleQuotes,
                                           sim::Markup::kExtraSpaces, sim::Markup::kUpperCase,
                                           sim::Markup::kMoreAttributes, sim::Markup::kLineBreaks,
                                           sim::Markup::kNestedTags, sim::Markup::kAll),
                         [](const auto& param) {
                           std::string name(sim::MarkupName(param.param));
                           std::erase(name, '-');
                           return name;
                         });

// An item whose cells could not all be read is listed, and the closing line says so.
TEST_F(ListingTest, ItemsNotReadWholeAreListedAndCounted) {
  sim_.Route("/partial", [](const sim::RecordedRequest&) {
    return sim::Reply{
        200,
        {},
        Gbk("taobao<ul class=\"shop-list\"><div class=\"item\"><a href=\"//1?id=1\" "
            "class=\"permalink\">One</a><strong>1元</strong></div><div class=\"item\"><a "
            "href=\"//2?id=2\" class=\"permalink\">Two</a></div><div class=\"item\"><a "
            "href=\"//3?id=3\"></a><strong>3元</strong></div></ul><!--没有下一页-->")};
  });
  ListShop(sim_.BaseUrl() + "/partial");
  EXPECT_EQ(context_.items.Count(), 3);
  EXPECT_EQ(window_.LastStatusMessage(), Gbk("共找到：3个宝贝！（2个宝贝信息不全）"));
  EXPECT_EQ(Ended().incomplete, 2);
  EXPECT_EQ(Ended().failed_page, 0);
}

}  // namespace
}  // namespace quorvane
