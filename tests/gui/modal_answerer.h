#pragma once

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <functional>
#include <utility>

namespace quorvane::test {

// Answers the next modal dialog of type Dialog with `answer` once it shows: a command that asks
// goes on as soon as it has the answer, as it would with a seller at the window. Looks again at
// every turn of the event loop until the dialog shows; stops looking when it goes.
template <typename Dialog>
class ModalAnswerer {
 public:
  explicit ModalAnswerer(std::function<void(Dialog&)> answer) : answer_(std::move(answer)) {
    Watch();
  }
  bool answered() const { return answered_; }

 private:
  void Watch() {
    QTimer::singleShot(0, &anchor_, [this] {
      auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) {
        Watch();
        return;
      }
      answered_ = true;
      answer_(*dialog);
    });
  }

  QObject anchor_;
  std::function<void(Dialog&)> answer_;
  bool answered_ = false;
};

}  // namespace quorvane::test
