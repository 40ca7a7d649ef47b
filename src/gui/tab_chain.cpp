#include "gui/tab_chain.h"

#include <algorithm>
#include <utility>

namespace quorvane {

TabChain::TabChain(std::vector<QWidget*> controls) : controls_(std::move(controls)) {
  for (std::size_t next = 1; next < controls_.size(); ++next) {
    QWidget::setTabOrder(controls_[next - 1], controls_[next]);
  }
}

QWidget* TabChain::Next(const QWidget* from, bool forward) const {
  const auto found = std::find(controls_.begin(), controls_.end(), from);
  if (found == controls_.end()) {
    return nullptr;
  }
  const std::size_t count = controls_.size();
  const std::size_t start = static_cast<std::size_t>(found - controls_.begin());
  for (std::size_t step = 1; step < count; ++step) {
    QWidget* candidate = controls_[(forward ? start + step : start + count - step) % count];
    if (candidate->isEnabled() && candidate->isVisibleTo(candidate->window())) {
      return candidate;
    }
  }
  return nullptr;
}

}  // namespace quorvane
