#include "watch/robot_notifier.h"

#include <nlohmann/json.hpp>

#include "watch/dingtalk_signature.h"
#include "watch/webhook_post.h"

namespace quorvane {

std::string RobotMessageJson(NotifyKind kind, const WatchMessage& message) {
  const std::string text = MarkdownText(message);
  const nlohmann::json body =
      kind == NotifyKind::kDingTalk
          ? nlohmann::json{{"msgtype", "markdown"},
                           {"markdown", {{"title", message.title}, {"text", text}}}}
          : nlohmann::json{{"msgtype", "markdown"}, {"markdown", {{"content", text}}}};
  // A title cut inside a character must not make the whole message unsendable.
  return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Status RobotNotifier::Deliver(const WatchMessage& message) {
  std::string url = target_.address;
  if (target_.kind == NotifyKind::kDingTalk && !target_.secret.empty()) {
    url = SignedDingTalkUrl(target_.address, target_.secret, std::chrono::system_clock::now());
    if (url.empty()) {
      return Failure{Failure::Kind::kRefusedInput, "这条消息无法加签"};
    }
  }
  return PostToWebhook(url, RobotMessageJson(target_.kind, message));
}

}  // namespace quorvane
