#include <QApplication>
#include <QLocale>
#include <cstdio>
#include <cstdlib>

#include "app/app_context.h"
#include "gui/connect_commands.h"
#include "gui/connect_history.h"
#include "gui/init_main_window.h"
#include "gui/main_window.h"
#include "gui/prepare_application.h"
#include "gui/qt_window.h"
#include "gui/window_history.h"
#include "history/default_history_path.h"
#include "net/http_request.h"
#include "settings/default_settings_path.h"
#include "settings/disable_core_dumps.h"

namespace {

// Detached workers may still use the window and the shared state, so the process ends without
// running destructors under them.
[[noreturn]] void EndProgram(int code) {
  std::fflush(nullptr);
  std::quick_exit(code);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quorvane;
  DisableCoreDumps();
  QApplication application(argc, argv);
  PrepareApplication(QLocale());

  // None of it is ever destroyed: the process ends while it may still be in use.
  auto* window = new MainWindow;
  auto* qt_window = new QtWindow(*window);
  auto* settings = new SettingsFile(DefaultSettingsPath());
  auto* context = new AppContext{*qt_window, *settings};

  InstallUiEventPump([] { QCoreApplication::processEvents(); });
  ConnectCommands(*window, *context);
  auto* history = new WindowHistory(OpenWindowHistory(DefaultHistoryPath()));
  if (!history->store) {
    std::fprintf(stderr, "quorvane: %s\n", history->problem.toLocal8Bit().constData());
  }
  ConnectHistory(*window, *history, context->items);
  InitMainWindow(*window, *context);
  // A popup command or a bulk action may be waiting for a reply on the UI thread when the window
  // closes; the program ends then and there rather than once that wait is over, after which the
  // command would go on with requests the seller no longer sees.
  QObject::connect(window, &MainWindow::Closed, [] { EndProgram(0); });
  window->show();
  EndProgram(QApplication::exec());
}
