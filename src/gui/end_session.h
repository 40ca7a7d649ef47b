#pragma once

#include "app/session.h"

namespace quorvane {

// Stops the session's requests and waits for its workers to end, serving their calls to the UI
// thread meanwhile: a worker waiting for the window would otherwise wait for ever. UI thread.
void EndSession(Session& context);

}  // namespace quorvane
