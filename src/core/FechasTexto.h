#pragma once

#include <QString>
#include <optional>

// Dates typed by the planner in the employee windows and the filter dialog.
// A date is a day number (day 0 = 30 December 1899).
namespace Fechas {

// Reads a typed date in the Spanish forms, always day before month:
//   "5 de marzo de 2024", "5 de marzo del 2024", "05/03/2024", "5.3.2024",
//   "5-3-2024", "5-mar-2024", "5 mar 2024", "5/3/24", "5-MAR-24",
//   "2024-03-05" (year first, four digits), "15-sept-17".
// Month names and their three-letter abbreviations ("sep", "set" and "sept" all
// September) are read without regard to case or accents; the English ones
// too, with "5th of March 2024". The year has four
// digits, or two: 2000-2029 below 30 and 1930-1999 from 30. Leading and
// trailing blanks do not count. nullopt for an empty text, a missing part,
// an impossible date (31 February, month 13) or anything else.
std::optional<int> LeerFechaTecleada(const QString& texto);

// The date as the employee windows show it: "dd/MM/yyyy"; "" for nullopt.
QString TextoFecha(std::optional<int> dia);

// The date in the medium form the employee card's date boxes show:
// "dd-MMM-yy" with the Spanish month abbreviation ("15-mar-17"); "" for
// nullopt. Its two-digit year reads back as 1930-2029, so whoever shows it
// keeps the date it was given rather than reading the text back.
QString TextoFechaMedia(std::optional<int> dia);

} // namespace Fechas
