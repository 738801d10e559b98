#pragma once

#include <QString>

namespace abx::ConfigPuntoDecimal {

// The decimal separator of the user's locale, read afresh at every call.
QString SeparadorDecimal();

} // namespace abx::ConfigPuntoDecimal
