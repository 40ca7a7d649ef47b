#include "cli/session_command.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "account/remembered_session.h"
#include "cli/exit_status.h"
#include "cli/output_file.h"

namespace quorvane {
namespace {

std::string LocalTimeText(std::int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&time, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// The first expiry among the cookies that have one; nullopt when all end with the session.
std::optional<std::int64_t> FirstExpiry(const std::vector<WebCookie>& cookies) {
  std::optional<std::int64_t> first;
  for (const WebCookie& cookie : cookies) {
    if (cookie.expiry != 0 && (!first || cookie.expiry < *first)) {
      first = cookie.expiry;
    }
  }
  return first;
}

// Says `text` on standard output: `status`, or failed when it could not be written.
int Say(const std::string& text, int status) {
  if (const int error = WriteStandardOutput(text); error != 0) {
    std::fprintf(stderr, "quorvane-cli: 无法写入标准输出：%s\n", std::strerror(error));
    return kExitFailed;
  }
  return status;
}

}  // namespace

int RunSessionCommand(UserVault& vault) {
  const std::optional<std::vector<WebCookie>> cookies = LoadRememberedSession(vault);
  if (!cookies) {
    return Say("没有记住网页登陆的会话\n", kExitFailed);
  }
  std::string text = "已记住网页登陆的会话（" + RememberedSessionPath().string() + "，" +
                     std::to_string(cookies->size()) + " 个 Cookie）";
  if (const std::optional<std::int64_t> expiry = FirstExpiry(*cookies)) {
    text += "，最早的 Cookie " + LocalTimeText(*expiry) +
            (*expiry <= std::time(nullptr) ? " 已过期\n" : " 到期\n");
  } else {
    text += "，Cookie 均随会话结束，没有到期时间\n";
  }
  return Say(text, kExitDone);
}

}  // namespace quorvane
