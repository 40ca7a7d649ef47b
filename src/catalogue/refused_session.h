#pragma once

#include <string_view>

#include "app/session.h"
#include "net/http_reply.h"

namespace quorvane {

// A seller-centre page asked at `asked` that came back, whole, from another origin (the login
// page the marketplace sends an unknown session to) while a web session is in use: the
// marketplace no longer takes the session. It is forgotten and the status line says
// "登陆已过期，请重新登陆...". True when that was so.
bool ReportRefusedSession(Session& context, std::string_view asked, const HttpReply& reply);

}  // namespace quorvane
