#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "actions/delete_question.h"
#include "app/window.h"

namespace quorvane::test {

// A Window and delete question for core tests: remembers what the commands did to it, thread-safe.
class FakeWindow final : public Window, public DeleteQuestion {
 public:
  // Sets what a button shows, as a test's starting point.
  void SetEnabled(Button button, bool enabled);
  void RefreshButtons(const std::function<bool(Button)>& can_act) override;
  void SetStatusText(std::string_view text) override;
  bool ConfirmDelete(int count) override;
  bool OpenInBrowser(std::string_view address) override;
  void ShowAccount(std::string_view account) override;
  void ShowRunProgress(int checked, int total) override;

  bool IsEnabled(Button button);
  // Every status text shown, in order, as shown and without its "[HH:MM:SS] " prefix.
  std::vector<std::string> StatusTexts();
  std::vector<std::string> StatusMessages();
  std::string LastStatusMessage();
  // The account last shown; empty when none was.
  std::string Account();
  // The counts the delete questions named, in order.
  std::vector<int> ConfirmationCounts();
  std::vector<std::string> OpenedAddresses();
  int ConfirmationsAsked();
  // Every progress shown, in order, as {checked, total}.
  std::vector<std::pair<int, int>> RunProgress();
  void AnswerConfirmation(bool ok);

 private:
  std::mutex lock_;
  std::map<Button, bool> enabled_;
  std::vector<std::string> statuses_;
  std::string account_;
  std::vector<int> confirmation_counts_;
  std::vector<std::string> opened_;
  bool confirm_answer_ = true;
  int confirmations_ = 0;
  std::vector<std::pair<int, int>> progress_;
};

}  // namespace quorvane::test
