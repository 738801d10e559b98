#pragma once

#include "grids/monthly/ImpresionHorarios.h"

// The legend of the shift types printed with the monthly grid: each type of
// the printed cells once, in abbreviation order, its line and its time ranges,
// in blocks 2000 twips apart on a pink panel, with page breaks of its own.
namespace Horario {

constexpr const char* MsgSinTurnos = "No hay ningún turno en el período considerado";

// Where the grid left off: its left edge and width (both in the target's
// twips, the offset included in x).
struct SitioLeyenda {
    double margenX = 0;
    double anchoCuadro = 0;
    bool trasCuadro = false; // under the grid on its last page
};

// Draws the legend from the current position (trasCuadro) or on a new page
// that the caller already began. A type too tall for a page is told and left
// out. A failure is logged, told, and raised again.
void ImprTipos(DestinoImpresion& d, const CuadroImpresion& c, const SitioLeyenda& sitio);

} // namespace Horario
