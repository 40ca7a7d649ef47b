#include "account/remembered_session.h"

#include <string>
#include <string_view>
#include <utility>

#include "account/secret_text.h"
#include "net/cookie_lines.h"
#include "settings/private_files.h"
#include "settings/user_dirs.h"

namespace quorvane {
namespace {

// A marketplace session is a few dozen cookies; a file far larger is not one of ours.
constexpr std::size_t kLargestSessionFile = std::size_t{1} << 20;

}  // namespace

bool RememberSession(UserVault& vault, const std::vector<WebCookie>& cookies) {
  SecretText lines;
  for (const WebCookie& cookie : cookies) {
    if (FitsNetscapeLine(cookie)) {
      const SecretText line(NetscapeCookieLine(cookie));
      lines.get().append(line.get()).append("\n");
    }
  }
  const std::string sealed = vault.Protect(lines);
  const std::filesystem::path path = RememberedSessionPath();
  if (sealed.empty() || !MakePrivateDirectory(path.parent_path()) ||
      ReplaceFile(path, sealed, 0600) != 0) {
    ForgetRememberedSession();
    return false;
  }
  return true;
}

std::optional<std::vector<WebCookie>> LoadRememberedSession(UserVault& vault) {
  const FileBytes file = ReadSmallFile(RememberedSessionPath(), kLargestSessionFile);
  if (file.status != FileBytes::Status::kRead) {
    return std::nullopt;
  }
  RecoveredPassword recovered = vault.RecoverWithOutcome(file.bytes);
  if (recovered.outcome != RecoveredPassword::Outcome::kRecovered || recovered.password.empty()) {
    return std::nullopt;
  }
  const SecretText lines(std::move(recovered.password));
  std::vector<WebCookie> cookies;
  std::string_view rest = lines;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    if (std::optional<WebCookie> cookie = CookieFromNetscapeLine(rest.substr(0, end))) {
      cookies.push_back(std::move(*cookie));
    }
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  if (cookies.empty()) {
    return std::nullopt;
  }
  return cookies;
}

}  // namespace quorvane
