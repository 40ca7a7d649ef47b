#include "gui/web_login.h"

#include <QPointer>

#include "app/session_web_login.h"
#include "app/status_line.h"
#include "text/gbk_codec.h"
#include "texts/account_texts.h"

namespace quorvane {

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
  QObject::connect(open, &WebLoginWindow::Cancelled, [&context] {
    StatusLine(context.window, Utf8ToGbk(AccountTextOf(AccountText::kWebLoginCancelled)));
  });
  open->show();
  open->Start();
  return open;
}

}  // namespace quorvane
