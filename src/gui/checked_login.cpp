#include "gui/checked_login.h"

#include <QLineEdit>

#include "account/login.h"
#include "account/secret_text.h"
#include "app/status_line.h"
#include "gui/gbk_qstring.h"

namespace quorvane {

void StartCheckedLogin(MainWindow& window, Session& context) {
  const MainWindow::Controls& c = window.controls();
  std::optional<std::string> name = ToGbkExactly(c.user->text());
  std::optional<std::string> password = ToGbkExactly(c.password->text());
  if (!name || !password) {
    if (password) {
      WipeText(*password);
    }
    StatusLine(context.window, kLoginNotGbk);
    return;
  }
  StartLogin(context, std::move(*name), SecretText(std::move(*password)));
}

}  // namespace quorvane
