#pragma once

#include <QWebEnginePage>

namespace quorvane {

// A web page that keeps what its scripts write to the console to itself: the marketplace's
// login page may write anything of the session there, and Qt would pass it on to the log.
class QuietWebPage final : public QWebEnginePage {
  Q_OBJECT

 public:
  QuietWebPage(QWebEngineProfile* profile, QObject* parent);

 protected:
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                int line, const QString& source) override;
};

}  // namespace quorvane
