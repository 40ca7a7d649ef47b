#include "gui/checked_login.h"

#include <QLineEdit>

#include "account/login.h"
#include "account/secret_text.h"
#include "app/status_line.h"
#include "gui/gbk_qstring.h"

namespace quorvane {

void StartCheckedLogin(MainWindow& window, AppContext& context) {
  const MainWindow::Controls& c = window.controls();
  const bool name_fits = ToGbkExactly(c.user->text()).has_value();
  std::optional<std::string> password = ToGbkExactly(c.password->text());
  const bool password_fits = password.has_value();
  if (password) {
    WipeText(*password);
  }
  if (!name_fits || !password_fits) {
    StatusLine(context.window, kLoginNotGbk);
    return;
  }
  StartLogin(context);
}

}  // namespace quorvane
