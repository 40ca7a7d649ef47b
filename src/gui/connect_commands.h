#pragma once

#include "actions/delete_question.h"
#include "app/session.h"
#include "gui/main_window.h"

namespace quorvane {

// Binds the window's controls to the commands they start: the one place where an event of the
// window meets the core; deleting asks `question` first. The window's own handlers are bound by
// MainWindow itself.
void ConnectCommands(MainWindow& window, Session& context, DeleteQuestion& question);

}  // namespace quorvane
