#pragma once

#include <QString>
#include <array>

// The colour modes of the monthly grid (0 none, 2 user colours, 3 shift-type
// colours) and the palette of user colours.
namespace Horario {

// The mode after a press of the colour button: 0 -> 2 -> 3 -> 0.
int siguienteModoColor(int modo);
// The tool tip of the colour button: what its next press does.
QString textoBotonColores(int modo);
// The fifteen palette colours (program colours, red in the low byte).
const std::array<int, 15>& paleta();

} // namespace Horario
