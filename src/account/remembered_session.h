#pragma once

#include <optional>
#include <vector>

#include "account/user_vault.h"
#include "net/web_cookie.h"
#include "settings/session_file.h"

namespace quorvane {

// Keeps the cookies sealed by the vault that seals the remembered password, so that no cookie value
// is ever on the disk in clear. False when nothing was kept: no sealing key can be had, or the file
// could not be written; a session remembered before is then removed, so that an old session never
// stands in for the new one.
bool RememberSession(UserVault& vault, const std::vector<WebCookie>& cookies);

// The remembered cookies; nullopt when no session is remembered or its file does not unseal
// (changed, cut short, another user's, a key that is gone).
std::optional<std::vector<WebCookie>> LoadRememberedSession(UserVault& vault);

}  // namespace quorvane
