#include "fake_window.h"

namespace quorvane::test {

void FakeWindow::SetEnabled(Button button, bool enabled) {
  std::lock_guard guard(lock_);
  enabled_[button] = enabled;
}

bool FakeWindow::IsEnabled(Button button) {
  std::lock_guard guard(lock_);
  auto found = enabled_.find(button);
  return found == enabled_.end() || found->second;
}

void FakeWindow::SetStatusText(std::string_view text) {
  std::lock_guard guard(lock_);
  statuses_.emplace_back(text);
}

std::vector<std::string> FakeWindow::StatusTexts() {
  std::lock_guard guard(lock_);
  return statuses_;
}

std::vector<std::string> FakeWindow::StatusMessages() {
  std::vector<std::string> messages;
  for (const std::string& line : StatusTexts()) {
    // "[HH:MM:SS] " is 11 bytes.
    messages.push_back(line.size() >= 11 ? line.substr(11) : line);
  }
  return messages;
}

std::string FakeWindow::LastStatusMessage() {
  auto messages = StatusMessages();
  return messages.empty() ? std::string() : messages.back();
}

bool FakeWindow::ConfirmDelete() {
  std::lock_guard guard(lock_);
  ++confirmations_;
  return confirm_answer_;
}

void FakeWindow::OpenInBrowser(std::string_view address) {
  std::lock_guard guard(lock_);
  opened_.emplace_back(address);
}

void FakeWindow::SetClipboard(std::string_view text) {
  std::lock_guard guard(lock_);
  clipboard_ = text;
}

std::string FakeWindow::Clipboard() {
  std::lock_guard guard(lock_);
  return clipboard_;
}

std::vector<std::string> FakeWindow::OpenedAddresses() {
  std::lock_guard guard(lock_);
  return opened_;
}

int FakeWindow::ConfirmationsAsked() {
  std::lock_guard guard(lock_);
  return confirmations_;
}

void FakeWindow::AnswerConfirmation(bool ok) {
  std::lock_guard guard(lock_);
  confirm_answer_ = ok;
}

void FakeWindow::ShowRunProgress(int checked, int total) {
  std::lock_guard guard(lock_);
  progress_.emplace_back(checked, total);
}

std::vector<std::pair<int, int>> FakeWindow::RunProgress() {
  std::lock_guard guard(lock_);
  return progress_;
}

}  // namespace quorvane::test
