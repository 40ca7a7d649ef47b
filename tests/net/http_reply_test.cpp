#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "http_engine_test.h"
#include "refusing_port.h"

namespace quorvane::test {
namespace {

using testing::IsEmpty;

using HttpReplies = HttpEngineTest;

sim::Fault FaultOf(sim::FaultKind kind) {
  sim::Fault fault;
  fault.kind = kind;
  return fault;
}

sim::Fault At(sim::FaultKind kind, std::size_t at_byte) {
  sim::Fault fault = FaultOf(kind);
  fault.at_byte = at_byte;
  return fault;
}

sim::Fault RedirectTo(std::string location) {
  sim::Fault fault = FaultOf(sim::FaultKind::kRedirect);
  fault.location = std::move(location);
  return fault;
}

sim::Handler Answer(std::string body) {
  return [body](const sim::RecordedRequest&) { return sim::Reply{200, {}, body}; };
}

TEST_F(HttpReplies, GivesErrorPagesLikeAnyOther) {
  sim::Fault busy = FaultOf(sim::FaultKind::kErrorStatus);
  busy.status = 500;
  busy.body = "<html>busy</html>";
  sim_.InjectFault("/broken", busy);

  const HttpReply missing = http().Exchange(Address("/nowhere"));
  EXPECT_EQ(missing.body, "<html><body>404 Not Found</body></html>");
  EXPECT_EQ(missing.status, 404);
  EXPECT_FALSE(missing.transport_failed);

  const HttpReply broken = http().Exchange(Address("/broken"));
  EXPECT_EQ(broken.body, "<html>busy</html>");
  EXPECT_EQ(broken.status, 500);
  EXPECT_FALSE(broken.transport_failed);
}

TEST_F(HttpReplies, CutsTheBodyAtItsFirstZeroByte) {
  sim_.Route("/page", Answer("abcdef"));
  sim_.InjectFault("/page", At(sim::FaultKind::kZeroByte, 3));
  const HttpReply reply = http().Exchange(Address("/page"));
  EXPECT_EQ(reply.body, "abc");
  EXPECT_FALSE(reply.transport_failed);

  sim_.ClearFaults();
  sim_.InjectFault("", At(sim::FaultKind::kZeroByte, 0));
  EXPECT_THAT(http().Exchange(Address("/page")).body, IsEmpty());
}

TEST_F(HttpReplies, ReadsALongBodyWhole) {
  sim_.Route("/page", Answer("<html>"));
  sim::Fault huge = FaultOf(sim::FaultKind::kHugeBody);
  huge.size = 3'000'001;
  sim_.InjectFault("/page", huge);
  const std::string body = http().Exchange(Address("/page")).body;
  EXPECT_EQ(body.size(), 3'000'001u);
  EXPECT_EQ(body.substr(0, 7), "<html> ");
}

TEST_F(HttpReplies, GivesUpOnABodyWithoutEndPastThirtyTwoMebibytes) {
  sim_.Route("/page", Answer("<html>"));
  sim_.InjectFault("/page", FaultOf(sim::FaultKind::kEndlessBody));
  const HttpReply reply = http().Exchange(Address("/page"));
  EXPECT_TRUE(reply.transport_failed);
  EXPECT_EQ(reply.status, 200);
  EXPECT_LE(reply.body.size(), std::size_t{32} << 20);
  EXPECT_EQ(reply.body.substr(0, 7), "<html> ");
}

TEST_F(HttpReplies, EndsADripThatKeepsTheIdleLimitAwakeAtTheTotalLimit) {
  HttpOptions options = ShortTimeOuts();
  options.total_timeout = std::chrono::milliseconds(600);
  UseOptions(options);
  sim_.Route("/page", Answer(std::string(1000, 'x')));
  sim::Fault drip = FaultOf(sim::FaultKind::kDrip);
  drip.delay = std::chrono::milliseconds(50);
  sim_.InjectFault("/page", drip);
  const auto start = std::chrono::steady_clock::now();
  const HttpReply reply = http().Exchange(Address("/page"));
  // libcurl keeps the limit on its own clock, which may call it a millisecond early.
  EXPECT_GE(std::chrono::steady_clock::now() - start,
            options.total_timeout - std::chrono::milliseconds(20));
  EXPECT_TRUE(reply.transport_failed);
  EXPECT_LT(reply.body.size(), 1000u);
}

TEST_F(HttpReplies, NamesTheAnsweringAddressWithItsQueryAndItsRetryAfter) {
  sim_.Route("/busy", [](const sim::RecordedRequest&) {
    return sim::Reply{503, {{"Retry-After", "120"}}, "busy"};
  });
  sim_.InjectFault("/old", RedirectTo("/busy"));
  const HttpReply busy = http().Exchange(Address("/old"));
  EXPECT_EQ(busy.status, 503);
  EXPECT_EQ(busy.retry_after, "120");
  EXPECT_EQ(busy.final_url, sim_.BaseUrl() + "/busy");

  sim_.Route("/page", Answer("page"));
  const HttpReply plain = http().Exchange("HTTP://" + Address("/page?a=1"));
  EXPECT_THAT(plain.retry_after, IsEmpty());
  EXPECT_EQ(plain.final_url, sim_.BaseUrl() + "/page?a=1");

  EXPECT_THAT(http().Exchange("127.0.0.1:" + std::to_string(DeadPort()) + "/page").final_url,
              IsEmpty());
}

TEST_F(HttpReplies, FollowsRedirectsToTheFinalBody) {
  sim_.Route("/new", Answer("moved here"));
  sim_.InjectFault("/old", RedirectTo("/new"));
  const HttpReply reply = http().Exchange(Address("/old"));
  EXPECT_EQ(reply.body, "moved here");
  EXPECT_EQ(reply.status, 200);
  EXPECT_FALSE(reply.transport_failed);
}

// The address that answered and its Retry-After belong to the last response, not to a redirect
// on the way.
TEST_F(HttpReplies, NamesTheFinalAddressAndItsRetryAfter) {
  sim_.Route("/new", Answer("moved here"));
  sim::Fault moved = RedirectTo("/new?x=1");
  moved.headers = {{"Retry-After", "9"}};
  sim_.InjectFault("/old", moved);
  const HttpReply reply = http().Exchange(Address("/old"));
  // The address as given had no scheme; the final one is absolute.
  EXPECT_EQ(reply.final_url, "http://" + Address("/new?x=1"));
  EXPECT_THAT(reply.retry_after, IsEmpty());

  sim::Fault busy = FaultOf(sim::FaultKind::kErrorStatus);
  busy.status = 503;
  busy.headers = {{"Retry-After", "  Wed, 21 Oct 2026 07:28:00 GMT "}};
  sim_.InjectFault("/busy", busy);
  const HttpReply throttled = http().Exchange(Address("/busy"));
  EXPECT_EQ(throttled.status, 503);
  EXPECT_EQ(throttled.final_url, "http://" + Address("/busy"));
  EXPECT_EQ(throttled.retry_after, "Wed, 21 Oct 2026 07:28:00 GMT");

  const RefusingPort refusing;
  const HttpReply none = http().Exchange("http://" + refusing.HostPort() + "/");
  EXPECT_TRUE(none.transport_failed);
  EXPECT_THAT(none.final_url, IsEmpty());
}

TEST_F(HttpReplies, TurnsARedirectedPostIntoAGetWithoutBody) {
  sim_.Route("/done", Answer("done"));
  sim_.InjectFault("/form", RedirectTo("/done"));
  EXPECT_EQ(http().Exchange(Address("/form"), "POST", "a=1&b=2").body, "done");

  const std::vector<sim::RecordedRequest> redirected = sim_.RequestsTo("/done");
  ASSERT_EQ(redirected.size(), 1u);
  EXPECT_EQ(redirected[0].method, "GET");
  EXPECT_THAT(redirected[0].body, IsEmpty());
  EXPECT_THAT(redirected[0].Header("Content-Length"), IsEmpty());
  EXPECT_EQ(redirected[0].Header("Referer"), Address("/form"));
}

TEST_F(HttpReplies, GivesUpOnARedirectLoop) {
  HttpOptions options = ShortTimeOuts();
  options.max_redirects = 4;
  UseOptions(options);
  sim_.InjectFault("/loop", FaultOf(sim::FaultKind::kRedirectLoop));
  const HttpReply reply = http().Exchange(Address("/loop"));
  EXPECT_THAT(reply.body, IsEmpty());
  EXPECT_TRUE(reply.transport_failed);
  EXPECT_EQ(sim_.RequestsTo("/loop").size(), 5u);
}

TEST_F(HttpReplies, GivesNothingWhenTheConnectionIsRefused) {
  const HttpReply reply = http().Exchange("127.0.0.1:" + std::to_string(DeadPort()) + "/page");
  EXPECT_THAT(reply.body, IsEmpty());
  EXPECT_TRUE(reply.transport_failed);
  EXPECT_EQ(reply.status, 0);
}

// Where no whole answer came, the body alone says nothing: the reply says why instead.
TEST_F(HttpReplies, TellsAFailedTransferFromAnEmptyPage) {
  sim_.Route("/empty", Answer(""));
  const HttpReply empty = http().Exchange(Address("/empty"));
  EXPECT_THAT(empty.body, IsEmpty());
  EXPECT_FALSE(empty.transport_failed);
  EXPECT_EQ(empty.status, 200);

  const HttpReply refused = http().Exchange("127.0.0.1:" + std::to_string(DeadPort()) + "/page");
  EXPECT_TRUE(refused.transport_failed);
  EXPECT_FALSE(refused.cancelled);

  sim_.Route("/cut", Answer("hello world"));
  sim_.InjectFault("/cut", At(sim::FaultKind::kResetMidBody, 5));
  const HttpReply cut = http().Exchange(Address("/cut"));
  EXPECT_TRUE(cut.transport_failed);
  EXPECT_FALSE(cut.cancelled);
}

// A stop ends a transfer that is waiting for the network long before any limit of its own would,
// and every later request before it is sent.
TEST_F(HttpReplies, AStoppedClientEndsItsTransferAsCancelledAndSendsNothingMore) {
  HttpOptions options = ShortTimeOuts();
  options.idle_timeout = std::chrono::minutes(10);
  options.total_timeout = std::chrono::minutes(10);
  UseOptions(options);
  sim_.Route("/page", Answer("hello world"));
  sim::Fault stall = At(sim::FaultKind::kStall, 5);
  stall.delay = std::chrono::minutes(10);
  sim_.InjectFault("/page", stall);

  std::thread stopper([this] {
    while (sim_.RequestsTo("/page").empty())
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    http().Stop();
  });
  const HttpReply reply = http().Exchange(Address("/page"));
  stopper.join();
  EXPECT_TRUE(reply.cancelled);
  EXPECT_TRUE(reply.transport_failed);

  sim_.ClearFaults();
  const HttpReply later = http().Exchange(Address("/page"));
  EXPECT_TRUE(later.cancelled);
  EXPECT_TRUE(later.transport_failed);
  EXPECT_EQ(sim_.RequestsTo("/page").size(), 1u);
}

TEST_F(HttpReplies, GivesTheBytesBeforeAStallOnceTheIdleLimitPasses) {
  HttpOptions options = ShortTimeOuts();
  options.idle_timeout = std::chrono::milliseconds(300);
  UseOptions(options);
  sim_.Route("/page", Answer("hello world"));
  sim::Fault stall = At(sim::FaultKind::kStall, 5);
  stall.delay = std::chrono::minutes(5);
  sim_.InjectFault("/page", stall);
  const HttpReply reply = http().Exchange(Address("/page"));
  EXPECT_EQ(reply.body, "hello");
  EXPECT_EQ(reply.status, 200);
  EXPECT_TRUE(reply.transport_failed);
}

TEST_F(HttpReplies, GivesTheBytesBeforeAReset) {
  sim_.Route("/page", Answer("hello world"));
  sim_.InjectFault("/page", At(sim::FaultKind::kResetMidBody, 5));
  const HttpReply reply = http().Exchange(Address("/page"));
  EXPECT_EQ(reply.body, "hello");
  EXPECT_TRUE(reply.transport_failed);
}

TEST_F(HttpReplies, StartsAfreshAfterABrokenExchange) {
  HttpOptions options = ShortTimeOuts();
  options.idle_timeout = std::chrono::milliseconds(300);
  UseOptions(options);
  sim_.Route("/page", Answer("hello world"));
  sim::Fault stall = At(sim::FaultKind::kStall, 5);
  stall.delay = std::chrono::minutes(5);
  sim::Fault reset = At(sim::FaultKind::kResetMidBody, 5);
  for (sim::Fault fault : {stall, reset}) {
    fault.times = 1;
    sim_.InjectFault("/page", fault);
    EXPECT_EQ(http().Exchange(Address("/page")).body, "hello");
    const HttpReply next = http().Exchange(Address("/page"));
    EXPECT_EQ(next.body, "hello world");
    EXPECT_FALSE(next.transport_failed);
  }
}

TEST_F(HttpReplies, SendsNothingForAUrlNoConnectionCanBeMadeFor) {
  const std::string port = std::to_string(sim_.Port());
  const std::string urls[] = {
      "",
      "/page",
      "http://",
      ":" + port + "/page",
      "127.0.0.1:99999/page",
      "127.0.0.1:65536/page",
      "127.0.0.1:-1/page",
      "127.0.0.1:-" + port + "/page",
      "127.0.0.1?x=1:" + port + "/page",
      "u@127.0.0.1:" + port + "/page",
      "127.0.0.1:" + port + "/page\r\nX-Injected: 1",
      "127.0.0.1:" + port + "/a page",
      "127.0.0.1:" + port + "/\x7f",
  };
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    const HttpReply reply = http().Exchange(url);
    EXPECT_THAT(reply.body, IsEmpty());
    EXPECT_TRUE(reply.transport_failed);
  }
  EXPECT_THAT(sim_.Requests(), IsEmpty());
}

}  // namespace
}  // namespace quorvane::test
