#pragma once

#include "app/session.h"
#include "outcome/failure.h"

namespace quorvane {

// A seller-centre page that came back from another origin (the login page the marketplace sends
// an unknown session to) while a web session is in use: the marketplace no longer takes the
// session. It is forgotten and the status line says "登陆已过期，请重新登陆...". True when
// that was so.
bool ReportRefusedSession(Session& context, const Failure& failure);

}  // namespace quorvane
