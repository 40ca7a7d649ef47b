#include "gui/gbk_qstring.h"

#include "net/gbk_codec.h"

namespace quorvane {

QString FromGbk(std::string_view gbk) {
  return QString::fromStdString(GbkToUtf8(gbk));
}

std::string ToGbk(const QString& text) {
  return Utf8ToGbk(text.toStdString());
}

}  // namespace quorvane
