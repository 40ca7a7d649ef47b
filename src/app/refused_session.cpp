#include "app/refused_session.h"

#include "app/status_line.h"
#include "settings/session_file.h"
#include "texts/listing_texts.h"

namespace quorvane {

bool ReportRefusedSession(Session& context, const Failure& failure) {
  const bool refused = context.web_session && failure.kind == Failure::Kind::kWrongHost;
  if (refused) {
    ForgetRememberedSession();
    context.web_session = false;
    ShowStatus(context.window, SessionExpiredText());
  }
  return refused;
}

}  // namespace quorvane
