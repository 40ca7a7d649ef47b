
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "http_engine_test.h"

namespace quorvane::test {
namespace {

using testing::ElementsAreArray;
using testing::IsEmpty;

using HttpRequestLine = HttpEngineTest;

TEST_F(HttpRequestLine, SendsTheBrowsersRequestLineAndHeaderBlock) {
  const std::string host_port = sim_.HostPort();
  struct Case {
    std::string url;
    std::string target;
  };
  const Case cases[] = {
      {host_port + "/shop?search=y&pageNum=2", "/shop?search=y&pageNum=2"},
      {host_port, "/"},
      {"http://" + host_port + "/search?q=%C9%CC&s=40", "/search?q=%C9%CC&s=40"},
      {"HTTP://" + host_port + "/a/../b//c?", "/a/../b//c?"},
      {host_port + "/q?t=\xC9\xCC\xB0\x41", "/q?t=\xC9\xCC\xB0\x41"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    sim_.ClearRequests();
    http().Exchange(c.url);
    const sim::RecordedRequest request = OnlyRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.target, c.target);
    EXPECT_EQ(request.version, "HTTP/1.1");
    EXPECT_THAT(HeaderLines(request), ElementsAreArray(ExpectedHeaders(host_port, c.url)));
    EXPECT_THAT(request.body, IsEmpty());
  }
}

TEST_F(HttpRequestLine, PostsAFormWithItsLengthInBytesLast) {
  const std::string bodies[] = {
      std::string(57, 'a'),
      "title=\xC9\xCC\xC6\xB7&price=1",  // two GBK characters: four bytes
  };
  for (const std::string& body : bodies) {
    SCOPED_TRACE(body);
    sim_.ClearRequests();
    const std::string url = Address("/form");
    http().Exchange(url, "POST", body);
    const sim::RecordedRequest request = OnlyRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, body);
    std::vector<std::string> expected = ExpectedHeaders(sim_.HostPort(), url);
    expected.push_back("Content-Type: application/x-www-form-urlencoded");
    expected.push_back("Content-Length: " + std::to_string(body.size()));
    EXPECT_THAT(HeaderLines(request), ElementsAreArray(expected));
  }
}

TEST_F(HttpRequestLine, PostsAnEmptyBodyWithoutContentHeaders) {
  const std::string url = Address("/form");
  http().Exchange(url, "POST", "");
  const sim::RecordedRequest request = OnlyRequest();
  EXPECT_EQ(request.method, "POST");
  EXPECT_THAT(request.body, IsEmpty());
  EXPECT_THAT(HeaderLines(request), ElementsAreArray(ExpectedHeaders(sim_.HostPort(), url)));
}

TEST_F(HttpRequestLine, SendsAGetWithoutBodyForAnyMethodButPost) {
  using namespace std::string_view_literals;
  const std::string_view methods[] = {"",     "GET", "get",   "PUT",   "DELETE",
                                      "HEAD", "POS", "POSTS", " POST", "PO\0ST"sv};
  for (const std::string_view method : methods) {
    SCOPED_TRACE(testing::Message() << '"' << method << '"');
    sim_.ClearRequests();
    const std::string url = Address("/page");
    http().Exchange(url, method, "a=1&b=2");
    const sim::RecordedRequest request = OnlyRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_THAT(request.body, IsEmpty());
    EXPECT_THAT(HeaderLines(request), ElementsAreArray(ExpectedHeaders(sim_.HostPort(), url)));
  }
}

TEST_F(HttpRequestLine, TakesPostInAnyCase) {
  for (const std::string_view method : {"post", "Post", "pOST"}) {
    SCOPED_TRACE(method);
    sim_.ClearRequests();
    http().Exchange(Address("/form"), method, "a=1");
    const sim::RecordedRequest request = OnlyRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, "a=1");
  }
}

TEST_F(HttpRequestLine, EndsTheUrlAtAZeroByte) {
  using namespace std::string_literals;
  http().Exchange(Address("/page\0/junk"s));
  const sim::RecordedRequest request = OnlyRequest();
  EXPECT_EQ(request.target, "/page");
  EXPECT_EQ(request.Header("Referer"), Address("/page"));
}

TEST_F(HttpRequestLine, IgnoresProxiesNamedInTheEnvironment) {
  const std::string dead = "http://127.0.0.1:" + std::to_string(DeadPort());
  const char* const names[] = {"http_proxy",  "HTTP_PROXY", "https_proxy",
                               "HTTPS_PROXY", "all_proxy",  "ALL_PROXY"};
  for (const char* name : names)
    setenv(name, dead.c_str(), 1);
  sim_.Route("/page", [](const sim::RecordedRequest&) { return sim::Reply{200, {}, "direct"}; });
  const HttpReply reply = http().Exchange(Address("/page"));
  for (const char* name : names)
    unsetenv(name);
  EXPECT_EQ(reply.body, "direct");
  EXPECT_FALSE(reply.transport_failed);
}

}  // namespace
}  // namespace quorvane::test
