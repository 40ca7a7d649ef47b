#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "http_engine_test.h"

namespace quorvane::test {
namespace {

using HttpCookies = HttpEngineTest;

TEST_F(HttpCookies, ACookieSetOnOneThreadGoesWithRequestsFromAnother) {
  sim_.Route("/login", [](const sim::RecordedRequest&) {
    return sim::Reply{200, {{"Set-Cookie", "_nk_=seller1; Path=/"}}, "welcome"};
  });
  std::thread worker([this] { http().Exchange(Address("/login")); });
  worker.join();

  const std::string url = Address("/auction/goods/goods_on_sale.htm");
  http().Exchange(url);
  const sim::RecordedRequest later = sim_.RequestsTo("/auction/goods/goods_on_sale.htm").at(0);
  EXPECT_EQ(later.Cookie("_nk_"), "seller1");

  // The stack's Cookie line comes before the block, which stays whole and in order.
  std::vector<std::string> expected = ExpectedHeaders(sim_.HostPort(), url);
  expected.insert(expected.begin() + 2, "Cookie: _nk_=seller1");
  EXPECT_THAT(HeaderLines(later), testing::ElementsAreArray(expected));
}

TEST_F(HttpCookies, ThreadsRunningAtOnceShareOneStore) {
  sim_.Route("/set", [](const sim::RecordedRequest& request) {
    const std::string name = request.QueryValue("name");
    return sim::Reply{200, {{"Set-Cookie", name + "=" + name + "; Path=/"}}, "set"};
  });
  constexpr int kThreads = 8;
  std::vector<std::thread> workers;
  for (int i = 0; i < kThreads; ++i) {
    workers.emplace_back([this, i] {
      for (int round = 0; round < 10; ++round)
        http().Exchange(Address("/set?name=c" + std::to_string(i)));
    });
  }
  for (std::thread& worker : workers)
    worker.join();

  http().Exchange(Address("/page"));
  const sim::RecordedRequest later = sim_.RequestsTo("/page").at(0);
  for (int i = 0; i < kThreads; ++i)
    EXPECT_EQ(later.Cookie("c" + std::to_string(i)), "c" + std::to_string(i));
}

}  // namespace
}  // namespace quorvane::test
