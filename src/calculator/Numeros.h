#pragma once

#include <QString>
#include <cstdint>

// Whole numbers between positional bases 2 to 36 and Roman numerals. No
// routine fails outward: a rejected input gives the empty text or 0.
namespace abx::Numeros {

// Rounding to the nearest whole number, ties to the even neighbour.
double RedondeaPar(double x);

// The number written in `origen` (digits of that base, either case, blanks
// around it allowed) written in `destino`; "" when refused (a base outside
// 2..36, a foreign digit, more than 14 decimal digits' worth, or a value or
// first power above 2^31 - 1 for a target other than 10).
QString CambiaBase(const QString& texto, std::int32_t origen, std::int32_t destino);

// n in Roman numerals, one M per thousand without limit; "" for 0 and below.
QString ARomano(std::int32_t n);

// The value of a Roman numeral read from the right, either case; 0 for a text
// that is none. Sums are kept within 32767.
std::int16_t DeRomano(const QString& texto);

} // namespace abx::Numeros
