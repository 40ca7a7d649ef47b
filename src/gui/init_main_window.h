#pragma once

#include "app/session.h"
#include "gui/main_window.h"

namespace quorvane {

// Prepares the window once it exists and before the user can act: applies the style, writes
// the settings file's marker entry, fills the login boxes, the shop address and the listing
// source from the settings, and loads the remembered web session. UI thread.
void InitMainWindow(MainWindow& window, Session& context);

}  // namespace quorvane
