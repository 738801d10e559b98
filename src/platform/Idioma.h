#pragma once

#include <QLocale>
#include <QStringList>

class QCoreApplication;

// The program speaks Spanish: Qt's own texts (the standard buttons of message
// boxes, the file choosers, the input boxes) follow it.
namespace Idioma {

// Folders searched for Qt's Spanish catalogue, first match wins: the
// "translations" folder beside the program, then Qt's own.
QStringList carpetasTraducciones();

// Installs Qt's Spanish catalogue on the application. False when none was
// found; Qt's texts then stay in English.
bool instalarTraduccionesQt(QCoreApplication& app);

// The locale the program writes dates, month and day names and numbers in:
// the user's own when it speaks Spanish (its regional forms kept); otherwise
// a Spanish one that writes numbers with the user's decimal and thousands
// separators (the user's country's Spanish when it has them), so month names
// never come out in another language and numbers read and write as the user
// types them.
QLocale localePrograma(const QLocale& sistema);
// Remembers `sistema` as the user's locale and makes localePrograma(sistema)
// the default locale.
void fijarLocalePrograma(const QLocale& sistema = QLocale::system());
// The user's own locale, as the program was started with it (its date and
// time formats and separators, its language and country); the default
// locale until then, or once another default has been set.
QLocale localeUsuario();

} // namespace Idioma
