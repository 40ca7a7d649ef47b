#pragma once

#include <QLabel>

namespace quorvane {

// A one-line label whose text, when it is wider than the label, is drawn cut short with "…",
// and whose tooltip is always the whole text. text() stays the whole text: the cut is drawing
// only.
class ElidedLabel final : public QLabel {
  Q_OBJECT

 public:
  ElidedLabel(const QString& text, QWidget* parent);

  // The text as it is drawn at the label's present width.
  QString ShownText() const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect TextArea() const;
};

}  // namespace quorvane
