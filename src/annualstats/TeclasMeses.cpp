/*
 * Works out the tab that a key press leads to, trying the moving keys by code and then the typed
 * letter in either case.
 */
#include "annualstats/TeclasMeses.h"

#include <Qt>

namespace TeclasMeses {

std::optional<int> Pestanya(int actual, int tecla, const QString& texto) {
    constexpr int Total = 13;
    // Adding Total first avoids a negative remainder: tab 0 gives 12 % 13 = 12, the year.
    if (tecla == Qt::Key_Backspace) return (actual + Total - 1) % Total;
    if (tecla == Qt::Key_Space || tecla == Qt::Key_Plus) return (actual + 1) % Total;
    if (texto.size() != 1) return std::nullopt;
    switch (texto.at(0).toUpper().unicode()) {
    case 'E': return 0;
    case 'F': return 1;
    case 'M': return actual == 2 ? 4 : 2;
    case 'A': return actual == 3 ? 7 : 3;
    case 'J': return actual == 5 ? 6 : 5;
    case 'S': return 8;
    case 'O': return 9;
    case 'N': return 10;
    case 'D': return 11;
    case 'T': return 12;
    default: return std::nullopt;
    }
}

} // namespace TeclasMeses
