#pragma once

#include <QLocale>

namespace quorvane {

// What the desktop needs of the program before its window opens: Qt's own texts (the buttons
// of a message box, the file dialog) in `locale`'s language where Qt has them, the program's
// icon on every window, and the name of its desktop entry, by which the desktop ties the window
// to that entry. UI thread, with the QApplication made.
void PrepareApplication(const QLocale& locale);

}  // namespace quorvane
