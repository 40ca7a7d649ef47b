#include "catalogue/refused_session.h"

#include "app/status_line.h"
#include "catalogue/asked_page.h"
#include "settings/session_file.h"
#include "text/gbk_literal.h"

namespace quorvane {
namespace {

inline const GbkLiteral kSessionExpired{"登陆已过期，请重新登陆..."};

}  // namespace

bool ReportRefusedSession(Session& context, std::string_view asked, const HttpReply& reply) {
  const bool refused = context.web_session && !reply.transport_failed && reply.status == 200 &&
                       !IsTheAskedPage(asked, reply);
  if (refused) {
    ForgetRememberedSession();
    context.web_session = false;
    StatusLine(context.window, kSessionExpired);
  }
  return refused;
}

}  // namespace quorvane
