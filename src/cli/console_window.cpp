#include "cli/console_window.h"

#include "text/gbk_codec.h"
#include "texts/run_texts.h"

namespace quorvane {

void ConsoleWindow::SetStatusText(std::string_view text) {
  console_.ShowStatus(GbkToUtf8(text));
}

void ConsoleWindow::ShowRunProgress(int checked, int total) {
  if (total <= 0) {
    console_.EndProgress();
    return;
  }
  console_.ShowProgress(RunProgressText(checked, total));
}

}  // namespace quorvane
