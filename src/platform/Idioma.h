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
// the user's own when it speaks Spanish (its regional forms kept), otherwise
// Spanish of Spain, so month names never come out in another language.
QLocale localePrograma(const QLocale& sistema);
// Makes localePrograma(QLocale::system()) the default locale.
void fijarLocalePrograma();

} // namespace Idioma
