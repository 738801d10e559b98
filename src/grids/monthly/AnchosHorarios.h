#pragma once

#include "grids/monthly/RellenoHorarios.h"

#include <array>
#include <functional>

// Column widths of the monthly grid, in twips (1440 per inch): column 0 the
// names, 1 the sort value, 2 to 32 the days.
namespace Horario {

constexpr int kColumnas = 33;
using Anchos = std::array<int, kColumnas>;
// The width of a text in the grid's font, in twips (its widest line).
using Medidor = std::function<int(const QString&)>;

// The widest text of the column (header included) plus 90, at least 320.
int anchoAjustado(const QString& cabecera, const std::vector<QString>& textos, const Medidor& medir);

// The widths after a fill: measured texts for up to 60 rows (header
// included); for more, the longest text of each day column in characters
// (2: 400, 3: 500, otherwise 340). Column 1 is 0 when sorted by nickname or
// hidden.
Anchos calcularAnchos(const Datos& d, const QString& cabeceraOrden, bool mostrarColOrden,
                      const Medidor& medir);

// Narrows the widths by the twips the grid is too wide for the paper: first
// column 1, then 40 twips from every day column, then the names are
// recapitalised and column 0 shrinks (never under 600).
void estrechar(Datos& d, Anchos& anchos, int sobrante);

} // namespace Horario
