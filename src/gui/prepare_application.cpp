#include "gui/prepare_application.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

namespace quorvane {

void PrepareApplication(const QLocale& locale) {
  using namespace Qt::StringLiterals;
  // qtbase holds every text of Qt's widgets and dialogs. Without translations for the locale
  // (none installed, or an English desktop) Qt's English texts stay.
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(locale, u"qtbase"_s, u"_"_s,
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
  QApplication::setWindowIcon(QIcon(QStringLiteral(QUORVANE_ICON_RESOURCE)));
  QGuiApplication::setDesktopFileName(u"quorvane"_s);
}

}  // namespace quorvane
