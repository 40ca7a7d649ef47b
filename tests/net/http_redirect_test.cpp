#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "http_engine_test.h"

namespace quorvane::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

using HttpRedirects = HttpEngineTest;

sim::Fault RedirectTo(std::string location, int status = 302) {
  sim::Fault fault{.kind = sim::FaultKind::kRedirect};
  fault.location = std::move(location);
  fault.redirect_status = status;
  return fault;
}

sim::Handler Answer(std::string body) {
  return [body](const sim::RecordedRequest&) { return sim::Reply{200, {}, body}; };
}

// Every byte of a request as it arrived: its line and each header.
std::string WholeRequest(const sim::RecordedRequest& request) {
  std::string text = request.method + ' ' + request.target + '\n';
  for (const std::string& line : HeaderLines(request))
    text += line + '\n';
  return text + request.body;
}

TEST_F(HttpRedirects, SendsAnotherOriginOnlyTheOriginOfTheAddress) {
  sim::MarketSim other;
  other.Route("/landing", Answer("elsewhere"));
  other.InjectFault("/away", RedirectTo(sim_.BaseUrl() + "/back"));
  sim_.Route("/back", Answer("back home"));
  sim_.InjectFault("/login", RedirectTo(other.BaseUrl() + "/landing?from=login"));
  sim_.InjectFault("/login2", RedirectTo(other.BaseUrl() + "/away"));

  const std::string login = Address("/login?TPL_username=%61&TPL_password=%73%65%63%72%65%74");
  const HttpReply reply = http().Exchange(login);
  EXPECT_EQ(reply.body, "elsewhere");
  EXPECT_EQ(reply.status, 200);
  EXPECT_FALSE(reply.transport_failed);
  EXPECT_EQ(reply.final_url, other.BaseUrl() + "/landing?from=login");

  const std::vector<sim::RecordedRequest> seen = other.Requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].target, "/landing?from=login");
  std::vector<std::string> expected = ExpectedHeaders(other.HostPort(), sim_.BaseUrl());
  EXPECT_THAT(HeaderLines(seen[0]), testing::ElementsAreArray(expected));
  EXPECT_THAT(WholeRequest(seen[0]), Not(HasSubstr("TPL_")));

  // Back on its own origin the address is the Referer again, as on the first request.
  const std::string second = Address("/login2?TPL_password=%73");
  EXPECT_EQ(http().Exchange(second).body, "back home");
  EXPECT_EQ(other.RequestsTo("/away").at(0).Header("Referer"), sim_.BaseUrl());
  EXPECT_EQ(sim_.RequestsTo("/back").at(0).Header("Referer"), second);
}

TEST_F(HttpRedirects, SendsAPostOnAsBrowsersDo) {
  sim_.Route("/done", Answer("done"));
  const struct {
    int status;
    std::string method;  // of the request the redirect leads to
    std::string body;
  } cases[] = {
      {301, "GET", ""},     {302, "GET", ""},     {303, "GET", ""},
      {307, "POST", "a=1"}, {308, "POST", "a=1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    sim_.ClearFaults();
    sim_.ClearRequests();
    sim_.InjectFault("/form", RedirectTo("/done", c.status));
    EXPECT_EQ(http().Exchange(Address("/form"), "POST", "a=1").body, "done");
    const std::vector<sim::RecordedRequest> redirected = sim_.RequestsTo("/done");
    ASSERT_EQ(redirected.size(), 1u);
    EXPECT_EQ(redirected[0].method, c.method);
    EXPECT_EQ(redirected[0].body, c.body);
    EXPECT_EQ(redirected[0].Header("Content-Length"), c.body.empty() ? "" : "3");
  }
}

TEST_F(HttpRedirects, ARequestThatFollowsNoneTakesTheRedirectAsItsAnswer) {
  sim_.Route("/done", Answer("done"));
  for (const int status : {301, 302, 303, 307, 308}) {
    SCOPED_TRACE(status);
    sim_.ClearFaults();
    sim_.ClearRequests();
    sim_.InjectFault("/form", RedirectTo("/done", status));
    const HttpReply reply =
        http().Exchange(Address("/form"), "POST", "token=t", Redirects::kDoNotFollow);
    EXPECT_EQ(reply.status, status);
    EXPECT_FALSE(reply.transport_failed);
    EXPECT_EQ(reply.final_url, sim_.BaseUrl() + "/form");
    EXPECT_EQ(sim_.Requests().size(), 1u);
  }
}

TEST_F(HttpRedirects, RefusesARedirectToAnAddressItCannotUse) {
  for (const std::string location : {"ftp://127.0.0.1/x", "http://u:p@127.0.0.1/x", "http://"}) {
    SCOPED_TRACE(location);
    sim_.ClearFaults();
    sim_.ClearRequests();
    sim_.InjectFault("/page", RedirectTo(location));
    const HttpReply reply = http().Exchange(Address("/page"));
    EXPECT_TRUE(reply.transport_failed);
    EXPECT_EQ(sim_.Requests().size(), 1u);
  }
}

}  // namespace
}  // namespace quorvane::test
