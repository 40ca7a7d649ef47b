#include "catalogue/asked_page.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

HttpReply Answered(long status, std::string final_url, bool transport_failed = false) {
  HttpReply reply;
  reply.status = status;
  reply.final_url = std::move(final_url);
  reply.transport_failed = transport_failed;
  return reply;
}

TEST(AskedPage, IsTheWhole200AnswerOfTheOriginAsked) {
  const struct {
    std::string_view url;
    HttpReply reply;
    bool asked;
  } cases[] = {
      {"shop1.taobao.com/?search=y&pageNum=1",
       Answered(200, "http://shop1.taobao.com:80/?search=y&pageNum=1"), true},
      {"http://127.0.0.1:8080/shop", Answered(200, "http://127.0.0.1:8080/other"), true},
      {"https://sell.taobao.com/a", Answered(200, "https://sell.taobao.com:443/b"), true},
      // The marketplace moves plain pages to https on the same host.
      {"shop1.taobao.com/?pageNum=1", Answered(200, "https://shop1.taobao.com:443/?pageNum=1"),
       true},
      {"http://shop1.taobao.com:81/", Answered(200, "https://shop1.taobao.com:443/"), false},
      {"http://shop1.taobao.com/", Answered(200, "https://shop1.taobao.com:8443/"), false},
      {"https://shop1.taobao.com/", Answered(200, "http://shop1.taobao.com:80/"), false},
      {"shop1.taobao.com/", Answered(200, "https://login.taobao.com:443/"), false},
      {"http://127.0.0.1:8080/shop", Answered(200, "http://127.0.0.1:8081/shop"), false},
      {"http://127.0.0.1:8080/shop", Answered(503, "http://127.0.0.1:8080/shop"), false},
      {"http://127.0.0.1:8080/shop", Answered(302, "http://127.0.0.1:8080/shop"), false},
      {"http://127.0.0.1:8080/shop", Answered(200, "http://127.0.0.1:8080/shop", true), false},
      {"http://127.0.0.1:8080/shop", Answered(200, ""), false},
      {"", Answered(200, ""), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.url << " -> " << c.reply.status << " " << c.reply.final_url);
    EXPECT_EQ(IsTheAskedPage(c.url, c.reply), c.asked);
  }
}

}  // namespace
}  // namespace quorvane
