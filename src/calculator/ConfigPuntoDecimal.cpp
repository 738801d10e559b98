#include "calculator/ConfigPuntoDecimal.h"

#include <QLocale>

namespace abx::ConfigPuntoDecimal {

QString SeparadorDecimal() { return QLocale().decimalPoint(); }

} // namespace abx::ConfigPuntoDecimal
