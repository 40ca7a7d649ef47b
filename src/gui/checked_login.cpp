#include "gui/checked_login.h"

#include <QLineEdit>

#include "account/secret_text.h"
#include "app/session_login.h"
#include "app/status_line.h"
#include "gui/gbk_qstring.h"
#include "text/gbk_codec.h"
#include "texts/account_texts.h"

namespace quorvane {

void StartCheckedLogin(MainWindow& window, Session& context) {
  const MainWindow::Controls& c = window.controls();
  std::optional<std::string> name = ToGbkExactly(c.user->text());
  std::optional<std::string> password = ToGbkExactly(c.password->text());
  if (!name || !password) {
    if (password) {
      WipeText(*password);
    }
    StatusLine(context.window, Utf8ToGbk(AccountTextOf(AccountText::kLoginNotGbk)));
    return;
  }
  StartLogin(context, std::move(*name), SecretText(std::move(*password)));
}

}  // namespace quorvane
