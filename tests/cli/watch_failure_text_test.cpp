// How the terminal tells why a watch's file, scheduler or notifier failed: a connection or an
// HTTP answer reads as everywhere else, anything else by what the watch said.
#include "cli/watch_failure_text.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(WatchFailureTextTest, EachFailureReadsByItsCause) {
  using Kind = Failure::Kind;
  const struct {
    const char* cause;
    Failure failure;
    std::string shown;
  } cases[] = {
      {"a robot that cannot be reached",
       {Kind::kTransport, "Couldn't connect to server"},
       "无法连接（Couldn't connect to server）"},
      {"no session bus",
       {Kind::kTransport, "没有会话总线：当前没有人登录桌面"},
       "无法连接（没有会话总线：当前没有人登录桌面）"},
      {"a robot answering 503", {Kind::kStatus, "机器人返回 HTTP 503", 503}, "服务器返回503"},
      {"a robot asking to wait",
       {Kind::kThrottled, "机器人返回 HTTP 429", 429},
       "服务器返回429，要求稍后再试"},
      // A scheduler's program that failed answered no HTTP status: never "服务器返回0".
      {"systemctl failing",
       {Kind::kStatus, "systemctl --user daemon-reload: Failed to connect to bus"},
       "systemctl --user daemon-reload: Failed to connect to bus"},
      {"a robot refusing the message",
       {Kind::kRefusedInput, "机器人拒收了这条消息：sign not match"},
       "机器人拒收了这条消息：sign not match"},
      {"the mail server refusing the login",
       {Kind::kLoggedOut, "邮件服务器拒绝登录：Login denied"},
       "邮件服务器拒绝登录：Login denied"},
      {"a damaged watch",
       {Kind::kUnreadable, "/s/x.watch: 已损坏（不是 JSON）"},
       "/s/x.watch: 已损坏（不是 JSON）"},
      {"a full disk",
       {Kind::kWriteFailed, "/s/x.watch: No space left on device"},
       "/s/x.watch: No space left on device"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WatchFailureText(c.failure), c.shown) << c.cause;
  }
}

}  // namespace
}  // namespace quorvane
