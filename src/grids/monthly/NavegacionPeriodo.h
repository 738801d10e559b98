#pragma once

#include <QString>
#include <optional>

// Moving the first day of the monthly grid, and the month header above it.
namespace Horario {

enum class Unidad { Dias, Meses, Anyos };

// The date of year, month and day with carry (month 0 is December of the year
// before, a day past the end of its month runs into the next); nullopt
// outside the years 100 to 9999.
std::optional<int> fechaConAcarreo(int anyo, int mes, int dia);
// The first day one unit back or forward; nullopt when it leaves the dates.
std::optional<int> paso(int primerDia, Unidad unidad, bool adelante);

// The first three letters of the month's name ("ene"), of a day's month.
QString mesCorto(int dia);
// The date of a cell as the details show it: "lunes, 05-ene-2026".
QString textoDiaLargo(int dia);
// The same with the month's full name: "lunes, 05-enero-2026".
QString textoDiaCompleto(int dia);

// Asks for a date ("Introduzca la fecha deseada:") until one can be read or
// the user gives up; nullopt when cancelled or left empty. The weekly grid's
// refusal has a blank line between its two lines.
std::optional<int> pedirFecha(bool lineaEnBlanco = false);

} // namespace Horario
