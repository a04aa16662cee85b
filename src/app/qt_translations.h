#pragma once
// Qt's own texts (buttons, the Save As dialog, its overwrite prompt) in
// Chinese like the rest of the program, and the system's error texts that the
// program shows in its messages.
#include <QString>

class QCoreApplication;
class QFileDialog;

namespace cwr::app {

// Loads Qt's translations for the system's Chinese locale, or for simplified
// Chinese when the system's locale is not Chinese. False when none is found.
bool InstallQtTranslations(QCoreApplication& app);

// The file dialog's dates in the Chinese form whatever the system's locale
// (Qt's file model writes them in the system's, English under C.UTF-8).
void UseChineseDates(QFileDialog* dialog);

// The text with the system's English error phrases ("No such file or
// directory", "Permission denied", ...) put in Chinese; other text as it is.
QString ChineseSystemError(const QString& text);

}  // namespace cwr::app
