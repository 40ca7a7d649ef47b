#include "gui/connect_commands.h"

#include <QLabel>

#include "gui/gbk_qstring.h"

namespace quorvane {

void ConnectCommands(MainWindow& window, AppContext& context) {
  const MainWindow::Controls& controls = window.controls();
  QObject::connect(
      controls.maker_link, &QLabel::linkActivated, &window,
      [&context](const QString& address) { context.window.OpenInBrowser(ToGbk(address)); });
}

}  // namespace quorvane
