#pragma once

#include "platform/DiaNumero.h"

#include <QString>
#include <optional>

// What the employee card derives from the dates: the age and the completed
// three-year periods of seniority (trienios). Dates are day numbers (day 0 =
// 30 December 1899); nullopt, or a day outside the years 100 to 9999, is no
// date.
namespace DerivadosEmpleado {

// True for a day number the card takes as a date.
bool EsFechaValida(std::optional<int> dia);

// Whole years from desde to hasta: the difference of the years, less one when
// hasta falls before the anniversary of desde in its year (month, then day).
// Negative when hasta is before desde.
int AnyosCompletos(int desde, int hasta);

// The end of the seniority count: today, or the leaving date when it is a
// date before today.
int FinAntiguedad(std::optional<int> cese, int hoy);

// Completed three-year periods from the joining date to FinAntiguedad; never
// below 0 (a joining date still to come counts no period). nullopt when the
// joining date is no date.
std::optional<int> Trienios(std::optional<int> fechaAntig, std::optional<int> cese,
                            int hoy = DiaNumero::hoy());
// Age in whole years on `hoy` (a birthday on 29 February falls on 1 March in
// other years); nullopt when the birth date is no date.
std::optional<int> Edad(std::optional<int> fechaNac, int hoy = DiaNumero::hoy());

// The card's labels: "Edad: 43" / "Trienios: 3", or the empty text when the
// date is no date.
QString TextoEdad(std::optional<int> fechaNac, int hoy = DiaNumero::hoy());
QString TextoTrienios(std::optional<int> fechaAntig, std::optional<int> cese,
                      int hoy = DiaNumero::hoy());

} // namespace DerivadosEmpleado
