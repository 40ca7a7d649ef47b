// The seller token, the item action request and the window's commands against the simulated
// seller centre.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "account/login.h"
#include "actions/item_action.h"
#include "actions/list_actions.h"
#include "actions/seller_token.h"
#include "app/session_actions.h"
#include "app/session_token.h"
#include "app/start_listing.h"
#include "app/window_listing_progress.h"
#include "fake_window.h"
#include "listed_row.h"
#include "login_page.h"
#include "sample_market.h"
#include "seller_centre.h"
#include "shared_market_sim.h"
#include "sim_hosts.h"
#include "test_session.h"
#include "text/gbk_codec.h"
#include "texts/failure_text.h"

namespace quorvane {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::string_view kOnSalePath = "/auction/goods/goods_on_sale.htm";
constexpr std::string_view kFixedFields =
    "&page=1&orderField=0&orderBy=1&action=ViewPersonalSaleItemAction";

std::string Gbk(std::string_view utf8) {
  return Utf8ToGbk(utf8);
}

class ItemActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sim_.ClearFaults();
    Serve(test::SampleMarketplace(45));
    sim_.ClearRequests();
  }

  void Serve(sim::Marketplace market) {
    state_ = std::make_shared<sim::MarketState>(std::move(market));
    sim::ServeLoginPage(sim_, state_);
    sim::ServeSellerCentre(sim_, state_);
  }

  void LogIn() {
    ASSERT_TRUE(
        LoginRequest(context_.http, test::SampleAccountName(), test::SampleAccountPassword()));
    sim_.ClearRequests();
  }

  // The form token of the one session opened so far.
  std::string SessionToken() {
    return state_->With([](sim::Marketplace& market) {
      return market.sessions.size() == 1 ? market.sessions.begin()->second : "not one session";
    });
  }

  // Rows for sample items first to last, ticked or not.
  void AddRows(int first, int last, bool ticked) {
    for (int n = first; n <= last; ++n) {
      Item item = test::ListedRow(std::to_string(context_.items.Count() + 1), {}, {},
                                  test::SampleListed(n).link);
      item.ticked = ticked;
      context_.items.Append(std::move(item));
    }
  }

  static std::string Body(std::string_view token, int first, int last, std::string_view event) {
    std::string body = "_tb_token_=" + std::string(token) + std::string(kFixedFields);
    for (int n = first; n <= last; ++n) {
      body += "&selectedIds=" + test::SampleListed(n).id;
    }
    return body + "&" + std::string(event) + "=1";
  }

  // The window's commands, waited for: their requests are a worker's.
  void Delist() {
    DelistTickedRows(context_);
    context_.workers.WaitUntilIdle();
  }
  void Delete() {
    DeleteTickedRows(context_, window_);
    context_.workers.WaitUntilIdle();
  }
  void DelistSelected(int row) {
    DelistSelectedRow(context_, row);
    context_.workers.WaitUntilIdle();
  }
  void DeleteSelected(int row) {
    DeleteSelectedRow(context_, window_, row);
    context_.workers.WaitUntilIdle();
  }

  std::vector<std::string> Methods() {
    std::vector<std::string> methods;
    for (const sim::RecordedRequest& request : sim_.RequestsTo(kOnSalePath)) {
      methods.push_back(request.method + " " + request.target);
    }
    return methods;
  }

  std::vector<std::string> PostedBodies() {
    std::vector<std::string> bodies;
    for (const sim::RecordedRequest& request : sim_.RequestsTo(kOnSalePath)) {
      if (request.method == "POST") {
        bodies.push_back(request.body);
      }
    }
    return bodies;
  }

  // Which sample items the seller centre now shows as on sale and which it has deleted.
  std::vector<bool> OnSale() {
    return state_->With([](sim::Marketplace& market) {
      std::vector<bool> on_sale;
      for (const sim::SimItem& item : market.items) {
        on_sale.push_back(item.on_sale && !item.deleted);
      }
      return on_sale;
    });
  }

  sim::MarketSim& sim_ = test::SharedMarketSim();
  std::shared_ptr<sim::MarketState> state_;
  test::TestSession session_{test::HostsOf(sim_)};
  test::FakeWindow& window_ = session_.fake_window;
  Session& context_ = session_.context;
};

TEST_F(ItemActionsTest, FortyFiveTickedRowsGoOffTheShelfInBatchesOfTwenty) {
  LogIn();
  AddRows(1, 45, true);
  Delist();

  const std::string post = "POST " + std::string(kOnSalePath);
  EXPECT_THAT(Methods(), ElementsAre("GET " + std::string(kOnSalePath), post, post, post));
  const std::string token = SessionToken();
  EXPECT_THAT(PostedBodies(), ElementsAre(Body(token, 1, 20, "event_submit_do_off_shelf"),
                                          Body(token, 21, 40, "event_submit_do_off_shelf"),
                                          Body(token, 41, 45, "event_submit_do_off_shelf")));
  EXPECT_THAT(window_.StatusMessages(),
              ElementsAre(Gbk("正在操作下架宝贝..."), Gbk("操作完毕...")));
  EXPECT_TRUE(window_.IsEnabled(Button::kDelist));
  EXPECT_EQ(OnSale(), std::vector<bool>(45, false));
  // Done with: unticked, and marked as delisted.
  EXPECT_FALSE(context_.items.At(44)->ticked);
  EXPECT_EQ(context_.items.At(44)->done.kind, ItemDone::Kind::kDelisted);
}

// The token's page and the three posts after it go over the login's connection.
TEST_F(ItemActionsTest, TheTokenAndEveryPostGoOverTheLoginsConnection) {
  LogIn();
  AddRows(1, 45, true);
  const int after_login = sim_.ConnectionsAccepted();
  Delist();
  EXPECT_EQ(Methods().size(), 4u);
  EXPECT_EQ(sim_.ConnectionsAccepted(), after_login);
}

TEST_F(ItemActionsTest, ConfirmedDeleteRemovesTheTickedItems) {
  LogIn();
  AddRows(1, 3, false);
  AddRows(4, 5, true);
  Delete();

  EXPECT_EQ(window_.ConfirmationsAsked(), 1);
  EXPECT_THAT(PostedBodies(), ElementsAre(Body(SessionToken(), 4, 5, "event_submit_do_delete")));
  EXPECT_THAT(window_.StatusMessages(),
              ElementsAre(Gbk("正在操作删除宝贝..."), Gbk("操作完毕...")));
  EXPECT_TRUE(window_.IsEnabled(Button::kDelete));
  std::vector<bool> expected(45, true);
  expected[3] = expected[4] = false;
  EXPECT_EQ(OnSale(), expected);
}

// The command alone, with a client and a list and no session: what it gives back counts the rows
// it could not post, and only the rows of the items it did act on are marked; it says nothing.
TEST_F(ItemActionsTest, TheTickedRowsCommandGivesBackWhatTheSellerCentreDid) {
  LogIn();
  const Result<std::string> token = FetchSellerToken(context_.http);
  ASSERT_TRUE(token);
  ItemList items;
  for (const int n : {1, 2, 3}) {
    Item item = test::ListedRow(std::to_string(n), {}, {}, test::SampleListed(n).link);
    item.ticked = n != 2;
    items.Append(std::move(item));
  }
  Item without_number = test::ListedRow("4", {}, {}, "https://item.taobao.com/item.htm");
  without_number.ticked = true;
  items.Append(std::move(without_number));

  const Result<ActionResult> done =
      ActOnTickedItems(context_.http, items, ActionOffShelf, token.value());
  ASSERT_TRUE(done);
  EXPECT_EQ(done->posts, 1);
  EXPECT_EQ(done->failed_posts, 0);
  EXPECT_THAT(done->done_ids, ElementsAre(test::SampleListed(1).id, test::SampleListed(3).id));
  EXPECT_EQ(done->rows_without_number, 1);
  EXPECT_EQ(items.At(0)->done.kind, ItemDone::Kind::kDelisted);
  EXPECT_EQ(items.At(1)->done.kind, ItemDone::Kind::kNothing);
  EXPECT_EQ(items.At(2)->done.kind, ItemDone::Kind::kDelisted);
  EXPECT_TRUE(items.At(3)->ticked);
  EXPECT_THAT(window_.StatusMessages(), IsEmpty());

  // A post the seller centre did not take marks nothing.
  sim_.InjectFault(std::string(kOnSalePath), {.kind = sim::FaultKind::kErrorStatus});
  items.SetTicked(1, true);
  const Result<ActionResult> refused =
      ActOnTickedItems(context_.http, items, ActionDelete, token.value());
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->failed_posts, 1);
  EXPECT_THAT(refused->done_ids, IsEmpty());
  EXPECT_EQ(items.At(1)->done.kind, ItemDone::Kind::kNothing);
  EXPECT_TRUE(items.At(1)->ticked);
}

TEST_F(ItemActionsTest, TheKindChoosesTheEventAndTheIdsGoInBatches) {
  const struct {
    int ids;
    ItemActionKind kind;
    std::vector<std::size_t> batch_sizes;
    std::string_view event;
  } cases[] = {
      {2, ActionOffShelf, {2}, "&event_submit_do_off_shelf=1"},
      {2, ActionDelete, {2}, "&event_submit_do_delete=1"},
      {2, static_cast<ItemActionKind>(7), {2}, "&event_submit_do_delete=1"},
      {20, ActionOffShelf, {20}, "&event_submit_do_off_shelf=1"},
      {21, ActionOffShelf, {20, 1}, "&event_submit_do_off_shelf=1"},
      {0, ActionDelete, {0}, "&event_submit_do_delete=1"},
  };
  LogIn();
  const Result<std::string> token = FetchHeldToken(context_);
  ASSERT_TRUE(token);
  EXPECT_EQ(token.value(), SessionToken());
  for (const auto& c : cases) {
    sim_.ClearRequests();
    std::vector<std::string> ids;
    for (int n = 1; n <= c.ids; ++n) {
      ids.push_back(test::SampleListed(n).id);
    }
    const Result<ActionResult> posted = PostItemAction(context_.http, c.kind, ids, token.value());
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->posts, static_cast<int>(c.batch_sizes.size()));
    EXPECT_EQ(posted->failed_posts, 0);

    const auto bodies = PostedBodies();
    ASSERT_EQ(bodies.size(), c.batch_sizes.size()) << c.ids;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      const std::string head = "_tb_token_=" + SessionToken() + std::string(kFixedFields);
      EXPECT_TRUE(bodies[i].starts_with(head)) << bodies[i];
      EXPECT_TRUE(bodies[i].ends_with(c.event)) << bodies[i];
      EXPECT_EQ(sim::FormValues(bodies[i], "selectedIds").size(), c.batch_sizes[i]) << bodies[i];
    }
  }

  // Without a token there is nothing to post with.
  sim_.ClearRequests();
  const Result<ActionResult> refused =
      PostItemAction(context_.http, ActionDelete, {test::SampleListed(1).id}, "");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().kind, Failure::Kind::kNoToken);
  EXPECT_THAT(sim_.Requests(), IsEmpty());
}

TEST_F(ItemActionsTest, AnItemIdIsTheLinksWholeItemNumber) {
  const struct {
    std::string_view link;
    std::string_view id;
  } cases[] = {
      {"http://item.taobao.com/item.htm?id=5200000007", "5200000007"},
      {"http://item.taobao.com/item.htm?id=12345678901", "12345678901"},
      {"http://item.taobao.com/item.htm?id=612345678901", "612345678901"},
      {"http://item.taobao.com/item.htm?id=52100000019&ns=1", "52100000019"},
      {"1234567890", ""},
      {"abcdef", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MakeItem({}, {}, {}, std::string(c.link)).market_number, c.id) << c.link;
  }
}

TEST_F(ItemActionsTest, ATickedRowWithoutAnItemNumberIsNotPosted) {
  LogIn();
  AddRows(1, 1, true);
  context_.items.SetTicked(context_.items.Append(test::ListedRow("2")), true);
  AddRows(3, 3, false);
  AddRows(4, 4, true);
  Delist();

  EXPECT_THAT(PostedBodies(),
              ElementsAre("_tb_token_=" + SessionToken() + std::string(kFixedFields) +
                          "&selectedIds=" + test::SampleListed(1).id + "&selectedIds=" +
                          test::SampleListed(4).id + "&event_submit_do_off_shelf=1"));
  EXPECT_EQ(window_.LastStatusMessage(), Gbk("操作完毕...（1个宝贝无编号，未操作）"));

  // Only such rows ticked: nothing is posted, and the status line says why.
  context_.items.Clear();
  context_.items.SetTicked(context_.items.Append(test::ListedRow("1")), true);
  sim_.ClearRequests();
  Delete();
  EXPECT_EQ(window_.LastStatusMessage(), Gbk("操作完毕...（1个宝贝无编号，未操作）"));
  context_.items.SetTicked(0, false);
  const std::size_t after_bulk = window_.StatusMessages().size();
  DelistSelected(0);
  EXPECT_THAT(PostedBodies(), IsEmpty());
  EXPECT_EQ(window_.StatusMessages().size(), after_bulk + 1);
  EXPECT_EQ(window_.LastStatusMessage(), Gbk("操作完毕...（1个宝贝无编号，未操作）"));
}

TEST_F(ItemActionsTest, WithNoRowTickedNothingIsAskedOrSent) {
  LogIn();
  AddRows(1, 3, false);
  for (const Button button : {Button::kDelete, Button::kDelist}) {
    window_.SetEnabled(button, false);
    if (button == Button::kDelete) {
      Delete();
    } else {
      Delist();
    }
    EXPECT_TRUE(window_.IsEnabled(button));
  }

  EXPECT_EQ(window_.ConfirmationsAsked(), 0);
  EXPECT_THAT(sim_.Requests(), IsEmpty());
  EXPECT_THAT(window_.StatusMessages(), ElementsAre(Gbk("操作完毕..."), Gbk("操作完毕...")));
}

TEST_F(ItemActionsTest, CancellingTheDeleteChangesNothing) {
  LogIn();
  AddRows(1, 3, true);
  window_.AnswerConfirmation(false);
  Delete();

  EXPECT_EQ(window_.ConfirmationsAsked(), 1);
  EXPECT_THAT(sim_.Requests(), IsEmpty());
  EXPECT_THAT(window_.StatusMessages(), IsEmpty());
  EXPECT_TRUE(window_.IsEnabled(Button::kDelete));
}

TEST_F(ItemActionsTest, WithoutATokenNothingIsPostedAndTheUserIsTold) {
  const struct {
    const char* name;
    bool logged_in;
    bool token_page_fails;
  } cases[] = {
      {"logged out", false, false},
      {"token page answered 500", true, true},
  };
  for (const auto& c : cases) {
    SetUp();
    if (c.logged_in) {
      LogIn();
    }
    if (c.token_page_fails) {
      sim_.InjectFault(std::string(kOnSalePath), {.kind = sim::FaultKind::kErrorStatus});
    }
    context_.seller_token.Set("stale");
    context_.items.Clear();
    AddRows(1, 3, true);
    const std::size_t shown = window_.StatusMessages().size();
    Delete();

    EXPECT_THAT(Methods(), ElementsAre("GET " + std::string(kOnSalePath))) << c.name;
    EXPECT_EQ(context_.seller_token.Get(), "") << c.name;
    const auto messages = window_.StatusMessages();
    EXPECT_THAT(std::vector(messages.begin() + static_cast<std::ptrdiff_t>(shown), messages.end()),
                ElementsAre(Gbk("正在操作删除宝贝..."), Gbk("操作失败：未获取到令牌，请先登陆...")))
        << c.name;
    EXPECT_TRUE(window_.IsEnabled(Button::kDelete)) << c.name;
    EXPECT_EQ(OnSale(), std::vector<bool>(45, true)) << c.name;
  }
}

TEST_F(ItemActionsTest, FailedAndRefusedPostsAreCountedAndTheRestStillGoOut) {
  const struct {
    sim::Fault fault;
    std::string_view message;
  } cases[] = {
      {{.kind = sim::FaultKind::kErrorStatus, .status = 500, .times = 1, .skip = 2},
       "操作完毕...（1个请求失败）"},
      {{.kind = sim::FaultKind::kResetMidBody, .at_byte = 5, .skip = 1},
       "操作完毕...（3个请求失败）"},
  };
  for (const auto& c : cases) {
    SetUp();
    LogIn();
    context_.items.Clear();
    AddRows(1, 45, true);
    sim_.InjectFault(std::string(kOnSalePath), c.fault);
    Delist();

    EXPECT_EQ(PostedBodies().size(), 3u);
    EXPECT_EQ(window_.LastStatusMessage(), Gbk(c.message));
    EXPECT_TRUE(window_.IsEnabled(Button::kDelist));
  }
}

TEST_F(ItemActionsTest, APostAnsweredWithARedirectFailedAndGoesNowhereElse) {
  sim::MarketSim elsewhere;
  for (const int status : {302, 307}) {
    SCOPED_TRACE(status);
    SetUp();
    LogIn();
    context_.items.Clear();
    AddRows(1, 45, true);
    sim::Fault moved{.kind = sim::FaultKind::kRedirect, .skip = 1};
    moved.redirect_status = status;
    moved.location = elsewhere.BaseUrl() + "/member/login.jhtml";
    sim_.InjectFault(std::string(kOnSalePath), moved);
    Delist();

    EXPECT_EQ(PostedBodies().size(), 3u);
    EXPECT_EQ(sim_.Requests().size(), 4u);
    EXPECT_THAT(elsewhere.Requests(), IsEmpty());
    EXPECT_EQ(window_.LastStatusMessage(), Gbk("操作完毕...（3个请求失败）"));
    EXPECT_EQ(OnSale(), std::vector<bool>(45, true));
  }
}

TEST_F(ItemActionsTest, OnlyATokenOfLettersDigitsUnderscoresAndDashesIsUsed) {
  const struct {
    std::string token;
    std::string posted;  // the token field's value as sent; empty: nothing is posted
  } cases[] = {
      {"Ab_9-z", "Ab%5F9%2Dz"},
      {"a&selectedIds=1", ""},
      {"a b", ""},
      {"a%41", ""},
      {"a=b", ""},
      {Gbk("令牌"), ""},
      {"a\tb", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    SetUp();
    LogIn();
    state_->With([&c](sim::Marketplace& market) { market.sessions.begin()->second = c.token; });
    context_.items.Clear();
    AddRows(1, 2, true);
    Delist();

    if (c.posted.empty()) {
      EXPECT_THAT(PostedBodies(), IsEmpty());
      EXPECT_EQ(context_.seller_token.Get(), "");
      EXPECT_EQ(window_.LastStatusMessage(), Gbk("操作失败：未获取到令牌，请先登陆..."));
    } else {
      EXPECT_THAT(PostedBodies(), ElementsAre(Body(c.posted, 1, 2, "event_submit_do_off_shelf")));
      EXPECT_EQ(window_.LastStatusMessage(), Gbk("操作完毕..."));
      EXPECT_EQ(OnSale()[0], false);
    }
  }
}

TEST_F(ItemActionsTest, TheTokenComesWithTheSessionOrWithWhyThereIsNone) {
  const struct {
    const char* name;
    bool logged_in;
    std::optional<sim::Fault> fault;
    std::optional<Failure::Kind> kind;  // none: the session's token
  } cases[] = {
      {"logged in", true, std::nullopt, std::nullopt},
      {"logged out", false, std::nullopt, Failure::Kind::kNoToken},
      {"error page", true, sim::Fault{.kind = sim::FaultKind::kErrorStatus},
       Failure::Kind::kStatus},
      {"cut off", true, sim::Fault{.kind = sim::FaultKind::kResetMidBody},
       Failure::Kind::kTransport},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (c.logged_in) {
      LogIn();
    }
    if (c.fault) {
      sim_.InjectFault(std::string(kOnSalePath), *c.fault);
    }
    const Result<std::string> token = FetchHeldToken(context_);
    if (c.kind) {
      ASSERT_FALSE(token);
      EXPECT_EQ(token.error().kind, *c.kind);
      EXPECT_EQ(HeldSellerToken(context_), "");
    } else {
      ASSERT_TRUE(token);
      EXPECT_EQ(token.value(), SessionToken());
      EXPECT_EQ(HeldSellerToken(context_), SessionToken());
    }
  }
}

TEST_F(ItemActionsTest, ATokenPageFromAnotherOriginGivesNoToken) {
  sim::MarketSim elsewhere;
  elsewhere.Route(std::string(kOnSalePath), [](const sim::RecordedRequest&) {
    return sim::Reply{200, {}, "<input name='_tb_token_' type='hidden' value='foreign'>"};
  });
  LogIn();
  sim::Fault moved{.kind = sim::FaultKind::kRedirect};
  moved.location = elsewhere.BaseUrl() + std::string(kOnSalePath);
  sim_.InjectFault(std::string(kOnSalePath), moved);
  context_.seller_token.Set("stale");
  const Result<std::string> token = FetchHeldToken(context_);

  EXPECT_EQ(elsewhere.Requests().size(), 1u);
  ASSERT_FALSE(token);
  EXPECT_EQ(token.error().kind, Failure::Kind::kNoToken);
  EXPECT_EQ(context_.seller_token.Get(), "");
}

TEST_F(ItemActionsTest, APopupCommandFetchesATokenOnlyWhenNoneIsHeld) {
  LogIn();
  AddRows(1, 5, false);
  DelistSelected(2);
  DeleteSelected(3);

  const std::string post = "POST " + std::string(kOnSalePath);
  EXPECT_THAT(Methods(), ElementsAre("GET " + std::string(kOnSalePath), post, post));
  EXPECT_THAT(PostedBodies(), ElementsAre(Body(SessionToken(), 3, 3, "event_submit_do_off_shelf"),
                                          Body(SessionToken(), 4, 4, "event_submit_do_delete")));
  EXPECT_THAT(window_.StatusMessages(), ElementsAre(Gbk("操作完毕..."), Gbk("操作完毕...")));
  // Only the delete asks, for its one item.
  EXPECT_THAT(window_.ConfirmationCounts(), ElementsAre(1));
}

TEST_F(ItemActionsTest, APopupCommandWithoutATokenPostsNothing) {
  AddRows(1, 5, false);
  DeleteSelected(0);

  EXPECT_THAT(Methods(), ElementsAre("GET " + std::string(kOnSalePath)));
  EXPECT_THAT(window_.StatusMessages(), ElementsAre(Gbk("操作失败：未获取到令牌，请先登陆...")));

  sim_.ClearRequests();
  DelistSelected(-1);
  EXPECT_THAT(sim_.Requests(), IsEmpty());
}

TEST_F(ItemActionsTest, ALaterListingShowsOnlyWhatIsStillOnSale) {
  sim::Marketplace market = test::SampleMarketplace(6);
  Serve(market);
  LogIn();
  const auto listing =
      std::make_shared<WindowListingProgress>(window_, context_.items, &ListingClosingLine);
  StartListing(context_, {"", false}, listing);
  context_.workers.WaitUntilIdle();
  ASSERT_EQ(context_.items.Count(), 6);

  context_.items.SetTicked(0, true);
  context_.items.SetTicked(1, true);
  Delete();
  context_.items.SetTicked(0, false);
  context_.items.SetTicked(1, false);
  context_.items.SetTicked(2, true);
  Delist();
  StartListing(context_, {"", false}, listing);
  context_.workers.WaitUntilIdle();

  const std::vector<Item> items = context_.items.Snapshot();
  ASSERT_EQ(items.size(), 3u);
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(items[row].ordinal, std::to_string(row + 1));
    EXPECT_EQ(items[row].link, test::SampleListed(row + 4).link);
  }
}

}  // namespace
}  // namespace quorvane
