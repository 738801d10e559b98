#pragma once

#include <QString>
#include <optional>

// Numbers as the user writes and reads them in the analysis tools.
namespace abx::NumerosAnalisis {

// Reads a number in the user's number format: blanks around it, a leading
// sign, the locale's group marks between groups of three whole digits (when
// `grupos`), one decimal separator of the locale and an exponent ("1,5E3").
// nullopt when the text holds no number or anything else.
std::optional<double> Leer(const QString& texto, bool grupos = true);

// Rounds to `decimales` places, a half going to the even digit.
double RedondearPar(double v, int decimales = 0);

// "##,##0": a whole number (halves away from zero) with the locale's group marks.
QString Miles(double v);

// "0.00E+00": two decimals, the sign and at least two exponent digits, with
// the user's decimal separator.
QString Cientifico(double v);

// Single-precision general form (7 significant digits), as the plot shows coordinates.
QString TextoSimple(float v);

} // namespace abx::NumerosAnalisis
