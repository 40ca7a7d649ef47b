#include "browser_stand_in.h"

#include <QDesktopServices>

namespace quorvane::test {

BrowserStandIn::BrowserStandIn() {
  QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "Open");
  QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "Open");
}

BrowserStandIn::~BrowserStandIn() {
  QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void BrowserStandIn::Open(const QUrl& url) {
  opened.append(url);
}

}  // namespace quorvane::test
