#include "cli/console_window.h"

#include "account/secret_text.h"
#include "text/gbk_codec.h"

namespace quorvane {

std::string ConsoleWindow::Text(EditBox box) {
  std::lock_guard guard(lock_);
  const auto found = texts_.find(box);
  return found == texts_.end() ? std::string() : found->second;
}

void ConsoleWindow::SetText(EditBox box, std::string_view text) {
  std::lock_guard guard(lock_);
  // The password box's text is the password: what it held goes wiped.
  std::string& held = texts_[box];
  WipeText(held);
  held = text;
}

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
