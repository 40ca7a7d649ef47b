#pragma once

#include <QWidget>
#include <vector>

namespace quorvane {

// The order in which Tab walks a window's controls, followed as it is written. Qt's own walk
// leaves out every radio button of a group but the one last focused, and so skips controls the
// window shows; this one skips only what is disabled or hidden.
class TabChain {
 public:
  // Also makes it Qt's tab order, which decides where the focus goes as the window opens.
  explicit TabChain(std::vector<QWidget*> controls);

  // The control after `from` (before it when not `forward`) that can take the focus now, going
  // round; null when `from` is not in the chain or no other control can.
  QWidget* Next(const QWidget* from, bool forward) const;

 private:
  std::vector<QWidget*> controls_;
};

}  // namespace quorvane
