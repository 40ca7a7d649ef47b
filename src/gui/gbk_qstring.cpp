#include "gui/gbk_qstring.h"

#include "account/secret_text.h"
#include "text/gbk_codec.h"

namespace quorvane {

QString FromGbk(std::string_view gbk) {
  return QString::fromStdString(GbkToUtf8(gbk));
}

// The UTF-8 on the way is wiped: the text may be the password box's.
std::string ToGbk(const QString& text) {
  const SecretText utf8(text.toStdString());
  return Utf8ToGbk(utf8);
}

std::optional<std::string> ToGbkExactly(const QString& text) {
  const SecretText utf8(text.toStdString());
  return Utf8ToGbkExactly(utf8);
}

}  // namespace quorvane
