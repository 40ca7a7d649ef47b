#pragma once

#include <string_view>

#include "app/app_context.h"
#include "text/gbk_literal.h"

namespace quorvane {

// What the window says when the login box holds a character that GBK, the login's encoding, has
// no form for: nothing is sent, since a "?" in its place would make a wrong name or password.
inline const GbkLiteral kLoginNotGbk{"登陆失败：帐号或密码含有GBK无法表示的字符，未发送..."};

// 登陆: starts one login attempt on its own thread. Nothing is disabled, so a second click starts
// a second, independent attempt. UI thread.
void StartLogin(AppContext& context);

// One login attempt with the name and password as the login box holds them when it starts. Only
// a success remembers the account; the password is kept sealed, never in clear. True on success,
// for a caller that runs it directly and must know (the terminal front end).
bool LoginWorker(AppContext& context);

// Sends the login and puts the whole response on the clipboard, whatever it is. True when the
// marketplace answered, whole, with its logged-in page; its cookies then stay in the client's
// store.
bool LoginRequest(Window& window, HttpClient& http, std::string_view name,
                  std::string_view password);

// 清除: forgets the remembered account (both keys kept, with empty values) and the remembered
// web session, and empties the login box. The login cookies stay: a logged-in seller stays
// logged in. UI thread.
void ClearRememberedAccount(AppContext& context);

}  // namespace quorvane
