#include <QApplication>
#include <QLocale>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "account/user_vault.h"
#include "app/session.h"
#include "gui/connect_commands.h"
#include "gui/connect_history.h"
#include "gui/end_session.h"
#include "gui/init_main_window.h"
#include "gui/main_window.h"
#include "gui/prepare_application.h"
#include "gui/qt_window.h"
#include "gui/window_history.h"
#include "history/default_history_path.h"
#include "history/history_recorder.h"
#include "net/market_hosts.h"
#include "settings/default_settings_path.h"
#include "settings/disable_core_dumps.h"
#include "texts/history_problem_text.h"

int main(int argc, char** argv) {
  using namespace quorvane;
  DisableCoreDumps();
  QApplication application(argc, argv);
  PrepareApplication(QLocale());

  // Before the session, so that the store outlives the session's workers that record into it.
  WindowHistory history = OpenWindowHistory(DefaultHistoryPath());
  std::optional<HistoryRecorder> recorder;
  if (!history.store) {
    std::fprintf(stderr, "quorvane: %s\n", history.problem.toLocal8Bit().constData());
  } else {
    recorder.emplace(*history.store, [](const HistoryError& error) {
      std::fprintf(stderr, "quorvane: %s\n", HistoryRecordingText(error).c_str());
    });
  }
  MainWindow window;
  QtWindow qt_window(window);
  SettingsFile settings(DefaultSettingsPath());
  UserVault vault;
  Session context{.window = qt_window,
                  .settings = settings,
                  .http = HttpClient(MarketHostsFromEnvironment()),
                  .vault = vault,
                  .recorder = recorder ? &*recorder : nullptr};

  ConnectCommands(window, context, qt_window);
  ConnectHistory(window, history, context.items);
  InitMainWindow(window, context);
  // Whatever the workers still ask of the marketplace when the window closes ends there, and so
  // does every later request, which the seller would no longer see.
  QObject::connect(&window, &MainWindow::Closed, [&context] {
    context.http.Stop();
    QCoreApplication::quit();
  });
  window.show();
  const int code = QApplication::exec();
  EndSession(context);
  return code;
}
