#include "gui/elided_label.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace quorvane {

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setTextFormat(Qt::PlainText);
}

// The tooltip is read from the text when it is asked for, so it cannot fall behind whoever set
// the text last.
bool ElidedLabel::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
    return true;
  }
  return QLabel::event(event);
}

QString ElidedLabel::ShownText() const {
  return fontMetrics().elidedText(text(), Qt::ElideRight, TextArea().width());
}

void ElidedLabel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  drawFrame(&painter);
  style()->drawItemText(&painter, TextArea(),
                        QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                        isEnabled(), ShownText(), foregroundRole());
}

// QLabel's own inset of a framed text: half an "x" from the frame.
QRect ElidedLabel::TextArea() const {
  QRect area = contentsRect();
  if (frameWidth() > 0) {
    area.setLeft(area.left() + fontMetrics().horizontalAdvance(u'x') / 2);
  }
  return area;
}

}  // namespace quorvane
