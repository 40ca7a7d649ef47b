#include "watch/watch_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <nlohmann/json.hpp>

#include "settings/private_files.h"
#include "watch/watch_name.h"

namespace quorvane {
namespace {

constexpr std::string_view kExtension = ".watch";
constexpr std::size_t kLargestWatchFile = 4 * 1024 * 1024;

constexpr std::array<std::pair<NotifyKind, std::string_view>, 4> kKindNames = {{
    {NotifyKind::kDingTalk, "dingtalk"},
    {NotifyKind::kWeCom, "wecom"},
    {NotifyKind::kMail, "mail"},
    {NotifyKind::kDesktop, "desktop"},
}};

std::string_view KindName(NotifyKind kind) {
  return std::ranges::find(kKindNames, kind, &std::pair<NotifyKind, std::string_view>::first)
      ->second;
}

std::optional<NotifyKind> KindNamed(std::string_view name) {
  const auto found =
      std::ranges::find(kKindNames, name, &std::pair<NotifyKind, std::string_view>::second);
  return found == kKindNames.end() ? std::nullopt : std::optional(found->first);
}

Failure Unreadable(const std::filesystem::path& path, const std::string& why) {
  return {Failure::Kind::kUnreadable, path.string() + ": " + why};
}

// The sealed form of a secret; empty stays empty. Nullopt when it cannot be sealed.
std::optional<std::string> Sealed(UserVault& vault, const std::string& secret) {
  if (secret.empty()) {
    return std::string();
  }
  std::string sealed = vault.Protect(secret);
  return sealed.empty() ? std::nullopt : std::optional(std::move(sealed));
}

// A robot's address and secret are sealed; a mail address is not a secret, and `watch list`
// shows it.
bool SealedInFile(NotifyKind kind) {
  return kind == NotifyKind::kDingTalk || kind == NotifyKind::kWeCom;
}

std::optional<nlohmann::json> TargetJson(const NotifyTarget& target, UserVault& vault) {
  nlohmann::json json = {{"kind", KindName(target.kind)}, {"undelivered", target.undelivered}};
  if (!SealedInFile(target.kind)) {
    json["address"] = target.address;
    return json;
  }
  const std::optional<std::string> address = Sealed(vault, target.address);
  const std::optional<std::string> secret = Sealed(vault, target.secret);
  if (!address || !secret) {
    return std::nullopt;
  }
  json["sealed_address"] = *address;
  json["sealed_secret"] = *secret;
  return json;
}

// The secret back; nullopt when a sealed value does not unseal.
std::optional<std::string> Unsealed(UserVault& vault, const nlohmann::json& json, const char* key) {
  const std::string stored = json.value(key, "");
  if (stored.empty()) {
    return std::string();
  }
  std::string secret = vault.Recover(stored);
  return secret.empty() ? std::nullopt : std::optional(std::move(secret));
}

Result<NotifyTarget> TargetOf(const nlohmann::json& json, UserVault& vault,
                              const std::filesystem::path& path) {
  const std::optional<NotifyKind> kind = KindNamed(json.at("kind").get<std::string>());
  if (!kind) {
    return Unreadable(path, "其中有一个通知对象的类型无法识别");
  }
  NotifyTarget target;
  target.kind = *kind;
  target.undelivered = json.value("undelivered", std::vector<std::string>{});
  if (!SealedInFile(*kind)) {
    target.address = json.value("address", "");
    return target;
  }
  const std::optional<std::string> address = Unsealed(vault, json, "sealed_address");
  const std::optional<std::string> secret = Unsealed(vault, json, "sealed_secret");
  if (!address || address->empty() || !secret) {
    return Unreadable(path,
                      "其中机器人的地址无法用本用户的密钥解开（由其他用户加密，或密钥已丢失），"
                      "请重新添加这个定时查询");
  }
  target.address = *address;
  target.secret = *secret;
  return target;
}

Result<Watch> WatchOf(const nlohmann::json& json, UserVault& vault,
                      const std::filesystem::path& path) {
  Watch watch;
  watch.name = json.at("name").get<std::string>();
  watch.shop = json.value("shop", "");
  watch.seller_centre = json.value("seller_centre", false);
  watch.hour = json.at("hour").get<int>();
  watch.minute = json.at("minute").get<int>();
  watch.smtp = json.value("smtp", "");
  if (!IsWatchName(watch.name) || watch.hour < 0 || watch.hour > 23 || watch.minute < 0 ||
      watch.minute > 59 || watch.seller_centre == !watch.shop.empty()) {
    return Unreadable(path, "不是本程序的定时查询");
  }
  const std::optional<std::string> password = Unsealed(vault, json, "sealed_smtp_password");
  if (!password) {
    return Unreadable(path, "其中邮件服务器的密码无法用本用户的密钥解开，请重新添加这个定时查询");
  }
  watch.smtp_password = *password;
  for (const nlohmann::json& entry : json.at("notify")) {
    Result<NotifyTarget> target = TargetOf(entry, vault, path);
    if (!target) {
      return target.error();
    }
    watch.targets.push_back(std::move(target).value());
  }
  return watch;
}

}  // namespace

std::filesystem::path WatchFilePath(const std::filesystem::path& settings_dir,
                                    const std::string& name) {
  return settings_dir / (name + std::string(kExtension));
}

Status SaveWatch(const std::filesystem::path& path, const Watch& watch, UserVault& vault) {
  nlohmann::json json = {{"name", watch.name},
                         {"hour", watch.hour},
                         {"minute", watch.minute},
                         {"smtp", watch.smtp},
                         {"notify", nlohmann::json::array()}};
  if (watch.seller_centre) {
    json["seller_centre"] = true;
  } else {
    json["shop"] = watch.shop;
  }
  const Failure unsealed{Failure::Kind::kWriteFailed,
                         "没有可用的密钥来加密定时查询中的机器人地址和密码，因此什么也没有写入"};
  const std::optional<std::string> password = Sealed(vault, watch.smtp_password);
  if (!password) {
    return unsealed;
  }
  json["sealed_smtp_password"] = *password;
  for (const NotifyTarget& target : watch.targets) {
    std::optional<nlohmann::json> entry = TargetJson(target, vault);
    if (!entry) {
      return unsealed;
    }
    json["notify"].push_back(std::move(*entry));
  }
  const std::filesystem::path target = WriteTargetOf(path);
  const int error = target.empty() ? ELOOP : ReplaceFile(target, json.dump(2) + "\n", 0600);
  if (error != 0) {
    return Failure{Failure::Kind::kWriteFailed, path.string() + ": " + std::strerror(error)};
  }
  return std::monostate{};
}

Result<Watch> LoadWatch(const std::filesystem::path& path, UserVault& vault) {
  const FileBytes file = ReadSmallFile(path, kLargestWatchFile);
  if (file.status == FileBytes::Status::kMissing) {
    return Unreadable(path, "没有这个定时查询");
  }
  if (file.status != FileBytes::Status::kRead) {
    return Unreadable(path, "无法读取");
  }
  const nlohmann::json json = nlohmann::json::parse(file.bytes, nullptr, false);
  if (!json.is_object()) {
    return Unreadable(path, "已损坏（不是 JSON）");
  }
  try {
    return WatchOf(json, vault, path);
  } catch (const nlohmann::json::exception&) {
    return Unreadable(path, "已损坏（缺少某一项，或某一项的类型不对）");
  }
}

std::vector<std::string> WatchNames(const std::filesystem::path& settings_dir) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(settings_dir, error)) {
    const std::filesystem::path& path = entry.path();
    if (path.extension() == kExtension && IsWatchName(path.stem().string())) {
      names.push_back(path.stem().string());
    }
  }
  std::ranges::sort(names);
  return names;
}

}  // namespace quorvane
