#include "gui/gbk_qstring.h"

#include "net/gbk_codec.h"

namespace quorvane {

QString FromGbk(std::string_view gbk) {
  return QString::fromStdString(GbkToUtf8(gbk));
}

std::string ToGbk(const QString& text) {
  return Utf8ToGbk(text.toStdString());
}

std::optional<std::string> ToGbkExactly(const QString& text) {
  return Utf8ToGbkExactly(text.toStdString());
}

}  // namespace quorvane
