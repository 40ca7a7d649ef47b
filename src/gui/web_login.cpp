#include "gui/web_login.h"

#include <QPointer>

#include "app/status_line.h"
#include "session_commands/session_web_login.h"
#include "text/gbk_literal.h"

namespace quorvane {
namespace {

inline const GbkLiteral kWebLoginCancelled{"网页登陆已取消..."};

}  // namespace

WebLoginWindow* OpenWebLogin(Session& context, std::chrono::milliseconds time_limit) {
  static QPointer<WebLoginWindow> open;
  if (open) {
    open->raise();
    open->activateWindow();
    return open;
  }
  open = new WebLoginWindow(context.http.Hosts(), time_limit);
  QObject::connect(
      open, &WebLoginWindow::LoggedIn, [&context](const std::vector<WebCookie>& cookies) {
        context.workers.Start([&context, cookies] { AdoptWebSession(context, cookies); });
      });
  QObject::connect(open, &WebLoginWindow::Cancelled,
                   [&context] { StatusLine(context.window, kWebLoginCancelled); });
  open->show();
  open->Start();
  return open;
}

}  // namespace quorvane
