#pragma once

#include <QString>

// Texts of incidence values and dates as the incidence windows show them.
namespace FormatoIncidencias {
// A single-precision value as its shortest text of at most seven significant
// digits, with the user's decimal separator and no thousands separator
// (7.5 is "7,5" under Spanish settings; 8 is "8").
QString TextoValor(float valor);
// A day as "dd-MMM-yyyy" (01-feb-2024).
QString FechaLarga(int dia);
// A day as the medium date (01-feb-24).
QString FechaMedia(int dia);
// A value rounded to three decimals (a half to the even neighbour), in
// single precision.
float Redondeo3(double valor);
} // namespace FormatoIncidencias
