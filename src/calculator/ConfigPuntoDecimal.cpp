/*
 * Turns a typed point or comma into the locale's decimal separator, and offers that separator to
 * other code.
 */
#include "calculator/ConfigPuntoDecimal.h"

#include <QLocale>

namespace abx::ConfigPuntoDecimal {

QString SeparadorDecimal() { return QLocale().decimalPoint(); }

qsizetype CambiaSeparador(QString& texto) {
    const QString sep = SeparadorDecimal();
    QString otro;
    if (sep == QLatin1String(".")) otro = QStringLiteral(",");
    else if (sep == QLatin1String(",")) otro = QStringLiteral(".");
    // A locale with some other separator leaves the text untouched.
    if (otro.isEmpty()) return -1;
    const qsizetype i = texto.indexOf(otro);
    if (i >= 0) texto.replace(i, 1, sep);
    return i;
}

} // namespace abx::ConfigPuntoDecimal
