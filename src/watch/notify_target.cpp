#include "watch/notify_target.h"

#include <algorithm>

#include "watch/loopback_host.h"
#include "watch/parsed_url.h"

namespace quorvane {
namespace {

constexpr std::string_view kDingTalk = "dingtalk:";
constexpr std::string_view kWeCom = "wecom:";
constexpr std::string_view kMail = "mail:";
constexpr std::string_view kDesktop = "desktop";

NotifyTarget Target(NotifyKind kind, std::string_view address) {
  NotifyTarget target;
  target.kind = kind;
  target.address = std::string(address);
  return target;
}

bool HasControlOrSpace(std::string_view text) {
  return std::ranges::any_of(text, [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' || byte == 0x7F;
  });
}

// The robot's webhook, or the problem with it.
Result<NotifyTarget, std::string> Webhook(NotifyKind kind, std::string_view what,
                                          std::string_view url) {
  const std::optional<ParsedUrl> parts = HasControlOrSpace(url) ? std::nullopt : ParseUrl(url);
  if (!parts) {
    return std::string(what) + " 需要机器人的 Webhook 地址（https://…）";
  }
  if (parts->scheme != "https" && !(parts->scheme == "http" && IsLoopbackHost(parts->host))) {
    return std::string(what) +
           " 需要以 https:// 开头的 Webhook 地址：机器人的令牌不能以明文在网络上传送";
  }
  return Target(kind, url);
}

Result<NotifyTarget, std::string> DingTalk(std::string_view rest) {
  const std::size_t hash = rest.rfind('#');
  Result<NotifyTarget, std::string> target =
      Webhook(NotifyKind::kDingTalk, "dingtalk:", rest.substr(0, hash));
  if (target && hash != std::string_view::npos) {
    const std::string_view secret = rest.substr(hash + 1);
    if (secret.empty() || HasControlOrSpace(secret)) {
      return std::string("dingtalk: “#”后面的加签密钥为空或含有空格");
    }
    target->secret = std::string(secret);
  }
  return target;
}

Result<NotifyTarget, std::string> Mail(std::string_view address) {
  const std::size_t at = address.find('@');
  const bool plain = !HasControlOrSpace(address) &&
                     address.find_first_of("<>(),;:\"[]\\") == std::string_view::npos;
  if (!plain || at == 0 || at == std::string_view::npos || at + 1 == address.size() ||
      address.find('@', at + 1) != std::string_view::npos) {
    return std::string("mail: 需要一个邮箱地址，如 name@example.com");
  }
  return Target(NotifyKind::kMail, address);
}

}  // namespace

Result<NotifyTarget, std::string> ParseNotifyTarget(std::string_view text) {
  if (text.starts_with(kDingTalk)) {
    return DingTalk(text.substr(kDingTalk.size()));
  }
  if (text.starts_with(kWeCom)) {
    return Webhook(NotifyKind::kWeCom, "wecom:", text.substr(kWeCom.size()));
  }
  if (text.starts_with(kMail)) {
    return Mail(text.substr(kMail.size()));
  }
  if (text == kDesktop) {
    return Target(NotifyKind::kDesktop, "");
  }
  return std::string(
      "--notify 的值应为 dingtalk:网址[#加签密钥]、wecom:网址、mail:邮箱地址 或 desktop");
}

std::string TargetShown(const NotifyTarget& target) {
  const auto robot = [&](std::string_view kind) {
    const std::optional<ParsedUrl> parts = ParseUrl(target.address);
    return std::string(kind) + (parts ? parts->host : std::string("?")) +
           (target.secret.empty() ? "" : "（加签）");
  };
  switch (target.kind) {
    case NotifyKind::kDingTalk:
      return robot(kDingTalk);
    case NotifyKind::kWeCom:
      return robot(kWeCom);
    case NotifyKind::kMail:
      return std::string(kMail) + target.address;
    case NotifyKind::kDesktop:
      break;
  }
  return std::string(kDesktop);
}

}  // namespace quorvane
