#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace quorvane::test {

// Stands in for the web browser while it lives: QDesktopServices hands it the http and https
// addresses it would open.
class BrowserStandIn : public QObject {
  Q_OBJECT

 public:
  BrowserStandIn();
  ~BrowserStandIn() override;

  QList<QUrl> opened;

 public slots:
  void Open(const QUrl& url);
};

}  // namespace quorvane::test
