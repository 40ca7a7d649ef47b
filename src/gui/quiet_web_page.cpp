#include "gui/quiet_web_page.h"

namespace quorvane {

QuietWebPage::QuietWebPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent) {}

void QuietWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel /*level*/,
                                            const QString& /*message*/, int /*line*/,
                                            const QString& /*source*/) {}

}  // namespace quorvane
