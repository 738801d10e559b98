#pragma once

#include "platform/KvError.h"

#include <QString>

// Checks and clean-ups of typed text, number conversions, and the shared
// warning boxes.
namespace Utilidades {

// The runtime errors the program raises itself, with their usual texts:
// 5 invalid argument, 6 overflow, 9 subscript out of range, 11 division by
// zero, 13 type mismatch, 94 invalid use of Null.
KvError ErrorEjecucion(int numero, const QString& fuente = QStringLiteral("Kavrelo"));

// Conversions to integers: the nearest integer, ties to even (2.5 gives 2,
// 127.5 gives 128). A value that does not fit is error 6, a value that is not
// a number error 13. Texts are read as numbers in the user's locale, blanks
// around them allowed.
qint16 CInt(double valor);
qint32 CLng(double valor);
qint16 CInt(const QString& texto);
qint32 CLng(const QString& texto);
// The integer part of a value: its floor (-0.5 gives -1).
qint32 Int(double valor);

// True when the text is a non-empty run of digits, with at most one decimal
// separator (only when allowed, and only the user's own "." or ",").
bool CheckNumeric(const QString& texto, bool permitirDecimal);
// Trimmed, first character in upper case and the rest in lower case.
QString Capitaliza(const QString& texto);
// Runs of spaces become one space; no spaces at either end.
QString QuitaEspaciosSeguidos(const QString& texto);
// A text made fit for a file name: accents dropped from vowels, and the
// characters / \ | : ; < > ? ¿ % $ & " ' = ( ) + * space . , removed.
QString MejoraAlDividir(const QString& texto);
// The system's text for an error number, ending in a line break; "" when the
// system has none (or it is longer than 255 characters).
QString MessageText(qint32 codigo);

// Warning box shown when writing a file failed; `primeraLinea` says what failed.
void MBErrGuardar(const QString& primeraLinea);
// Information box (with help) shown when a shift would overlap the shift of
// the day before or after.
void MBSolape(const QString& texto);

} // namespace Utilidades
