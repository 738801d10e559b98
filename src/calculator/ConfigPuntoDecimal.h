#pragma once

#include <QString>

namespace abx::ConfigPuntoDecimal {

// The decimal separator of the user's locale, read afresh at every call.
QString SeparadorDecimal();

// Replaces the first "." or "," that is not the user's separator with it, so
// "2.5" and "2,5" read alike. Returns where it replaced, or -1.
qsizetype CambiaSeparador(QString& texto);

} // namespace abx::ConfigPuntoDecimal
