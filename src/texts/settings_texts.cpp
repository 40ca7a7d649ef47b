#include "texts/settings_texts.h"

namespace quorvane {

std::string_view SettingsNotWrittenText() {
  return "未能写入设置文件：";
}

}  // namespace quorvane
