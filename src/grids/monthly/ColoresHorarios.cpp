/*
 * Steps the grid's colour mode round its cycle, words the button that does it and holds the user
 * palette; both switches list the same modes, so a mode added to one needs adding to the other.
 */
#include "grids/monthly/ColoresHorarios.h"

namespace Horario {

int siguienteModoColor(int modo) {
    switch (modo) {
    case 0:
        return 2;
    case 2:
        return 3;
    case 3:
        return 0;
    default:
        return modo;
    }
}

QString textoBotonColores(int modo) {
    switch (modo) {
    case 0:
        return QStringLiteral("Mostrar colores de usuario");
    case 2:
        return QStringLiteral("Mostrar colores de tipo de turno");
    case 3:
        return QStringLiteral("Ocultar colores");
    default:
        return {};
    }
}

const std::array<int, 15>& paleta() {
    // With red in the low byte, 0xFF is pure red and 0xFF00 pure green.
    static const std::array<int, 15> p{0x666666, 0xFF,     0x66FF,   0x99FF,   0xCCFF,
                                       0x999999, 0xCCFFCC, 0xFF00,   0x66DDDD, 0xFFFF,
                                       0xCCCCCC, 0xCCFF99, 0xFFCC00, 0xCC99FF, 0xCC00FF};
    return p;
}

} // namespace Horario
