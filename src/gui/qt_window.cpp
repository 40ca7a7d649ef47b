#include "gui/qt_window.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "gui/gbk_qstring.h"

namespace quorvane {
namespace {

QPushButton* ButtonOf(const MainWindow::Controls& controls, Button button) {
  switch (button) {
    case Button::kLogin:
      return controls.login;
    case Button::kListing:
      return controls.listing;
    case Button::kQueryRun:
      return controls.query_run;
    case Button::kDelist:
      return controls.delist;
    case Button::kDelete:
      return controls.remove;
  }
  return nullptr;
}

// An address is bytes for the server, not text: printable ASCII, percent-escapes included, is
// kept as it is, and every other byte (of a GBK title, say) is escaped as the byte it is.
QUrl AddressUrl(std::string_view address) {
  QByteArray encoded;
  for (const char byte : address) {
    const auto value = static_cast<unsigned char>(byte);
    if (value > 0x20 && value < 0x7F) {
      encoded.append(byte);
    } else {
      encoded.append('%').append(QByteArray::number(value, 16).rightJustified(2, '0').toUpper());
    }
  }
  return QUrl::fromEncoded(encoded, QUrl::TolerantMode);
}

}  // namespace

QtWindow::QtWindow(MainWindow& window) : window_(&window) {}

void QtWindow::SetEnabled(Button button, bool enabled) {
  ui_.Run([&] {
    if (QPushButton* push = window_ ? ButtonOf(window_->controls(), button) : nullptr) {
      push->setEnabled(enabled);
    }
  });
}

void QtWindow::SetStatusText(std::string_view text) {
  const QString shown = FromGbk(text);
  ui_.Run([&] {
    if (window_) {
      window_->controls().status_panels[1]->setText(shown);
    }
  });
}

bool QtWindow::ConfirmDelete() {
  return ui_.Get([] {
    QMessageBox question(QMessageBox::Question, QStringLiteral("注意："),
                         QStringLiteral("真的要删除掉吗？"), QMessageBox::Ok | QMessageBox::Cancel);
    question.setDefaultButton(QMessageBox::Ok);
    question.setEscapeButton(QMessageBox::Cancel);
    return question.exec() == QMessageBox::Ok;
  });
}

void QtWindow::OpenInBrowser(std::string_view address) {
  const QUrl url = AddressUrl(address);
  ui_.Run([&] { QDesktopServices::openUrl(url); });
}

void QtWindow::SetClipboard(std::string_view text) {
  const QString copied = FromGbk(text);
  ui_.Run([&] { QGuiApplication::clipboard()->setText(copied); });
}

// A run shows its progress after every check: the run's thread does not wait for the showing.
void QtWindow::ShowRunProgress(int checked, int total) {
  ui_.Post([this, checked, total] {
    if (window_) {
      window_->ShowRunProgress(checked, total);
    }
  });
}

}  // namespace quorvane
