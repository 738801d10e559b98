#pragma once

#include <QString>
#include <optional>

// The keys with which the annual windows move between their month tabs (0
// to 11 January to December, 12 the year): Backspace the tab before, space
// or "+" the tab after (both wrap round), and the initial of a month's
// Spanish name, a second press of "M", "A" or "J" going on to the next month
// with that initial; "T" the year. Other keys choose nothing.
namespace TeclasMeses {
std::optional<int> Pestanya(int actual, int tecla, const QString& texto);
}
