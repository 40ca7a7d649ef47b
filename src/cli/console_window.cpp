#include "cli/console_window.h"

#include "text/gbk_codec.h"

namespace quorvane {

void ConsoleWindow::SetStatusText(std::string_view text) {
  console_.ShowStatus(GbkToUtf8(text));
}

void ConsoleWindow::ShowRunProgress(int checked, int total) {
  if (total <= 0) {
    console_.EndProgress();
    return;
  }
  console_.ShowProgress("查询进度：" + std::to_string(checked) + "/" + std::to_string(total));
}

}  // namespace quorvane
