#include "gui/link_label.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <algorithm>

namespace quorvane {

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  // 宋体 is rarely installed outside Windows; the Song face of Noto CJK is its nearest kin.
  QFont link_font;
  link_font.setFamilies(
      {QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC")});
  link_font.setPixelSize(12);
  link_font.setUnderline(true);
  setFont(link_font);
  QPalette blue = palette();
  blue.setColor(QPalette::WindowText, Qt::blue);
  setPalette(blue);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space) {
    QLabel::keyPressEvent(event);
    return;
  }
  // A held key clicks once, as a button does.
  if (!event->isAutoRepeat()) {
    emit Clicked();
  }
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit Clicked();
  }
}

void LinkLabel::paintEvent(QPaintEvent* /*event*/) {
  // The label is as high as its font's em, which suits a Song face, whose line is one em. A
  // face with a taller line, centred as QLabel would, loses its underline below the bottom
  // edge; so the text stands on a baseline that leaves room for the underline.
  const QFontMetrics metrics(font());
  const int centred = (height() + metrics.ascent() - metrics.descent()) / 2;
  const int above_underline = height() - metrics.underlinePos() - metrics.lineWidth();
  QPainter painter(this);
  painter.setFont(font());
  painter.setPen(palette().color(foregroundRole()));
  painter.drawText(QPoint(0, std::min(centred, above_underline)), text());
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.backgroundColor = palette().color(QPalette::Window);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

}  // namespace quorvane
