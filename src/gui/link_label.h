#pragma once

#include <QLabel>

namespace quorvane {

// A label drawn as a link (blue, underlined 宋体 of 12 pixels, hand cursor) that reports a
// left click, which a plain QLabel does not. It takes the focus like a button and reports
// Enter and Space as a click, so the keyboard reaches it too.
class LinkLabel final : public QLabel {
  Q_OBJECT

 public:
  LinkLabel(const QString& text, QWidget* parent);

 signals:
  void Clicked();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace quorvane
