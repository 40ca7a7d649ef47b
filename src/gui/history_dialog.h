#pragma once

#include <QDialog>
#include <string>

namespace quorvane {

struct WindowHistory;

// "历史": the shop's demotion rate over time and the verdicts of one item, newest first, as the
// history keeps them; when the history could not be opened or read, why.
class HistoryDialog : public QDialog {
 public:
  // `item` is the item number, `source` the shop address or account to chart when the item
  // has no verdicts yet (its own verdicts name the source otherwise); texts are GBK.
  HistoryDialog(WindowHistory& history, const std::string& item, const std::string& title,
                const std::string& source, QWidget* parent);
};

}  // namespace quorvane
