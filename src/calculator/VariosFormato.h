#pragma once

#include <QString>

// How Abacorvinex writes and reads numbers, always in the user's locale.
namespace abx::Varios {

// The general text form of a double: at most 15 significant digits, no
// trailing zeros, the locale's decimal separator, no group marks, and the
// scientific form (1E+15, 1E-05) from the exponent 15 up or below -4.
QString TextoNumero(double valor);

// Reads a number written in the user's locale: blanks around it, a leading
// sign, the locale's decimal separator and an exponent part. False (and the
// target untouched) for any other text.
bool LeeNumero(const QString& texto, double& valor);

// The value written to fit `numDigitos` characters: fixed with as many
// decimals as fit, or "#.0###E-" scientific form; group marks when
// `agrupar`. Throws ErrorAbx 300 for widths below 7.
QString FormateaHastaNumDig(double valor, int numDigitos, bool agrupar);

// Digits of the whole part (9 counts two): floor(log10(|x| + 1)) + 1.
double NumDigitosEnteros(double x);
// Decimals of x, read from |x| rounded to 15 significant digits.
int NumDecimales(double x);
// The fractional part of |x|, from |x| rounded to 15 significant digits;
// 0 beyond about 7.9E+28.
double ParteDecimal(double x);

} // namespace abx::Varios
