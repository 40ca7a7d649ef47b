#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/app_context.h"
#include "gui/connect_commands.h"
#include "gui/init_main_window.h"
#include "gui/main_window.h"
#include "gui/qt_window.h"
#include "net/http_request.h"

int main(int argc, char** argv) {
  using namespace quorvane;
  QApplication application(argc, argv);

  // Detached workers may still use the window and the shared state when the window closes, so
  // none of it is ever destroyed: the process ends below without running destructors.
  auto* window = new MainWindow;
  auto* qt_window = new QtWindow(*window);
  auto* settings = new SettingsFile(DefaultSettingsPath());
  auto* context = new AppContext{*qt_window, *settings};

  InstallUiEventPump([] { QCoreApplication::processEvents(); });
  ConnectCommands(*window, *context);
  InitMainWindow(*context);
  window->show();
  const int code = QApplication::exec();

  std::fflush(nullptr);
  std::quick_exit(code);
}
