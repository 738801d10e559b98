#pragma once

#include "grids/monthly/RellenoHorarios.h"

#include <QString>

// The monthly grid's employee rows as text, as the grid gives a selected
// block of them: per row the name, the sort value (also while its column is
// hidden) and the 31 day texts, cells separated by TAB and rows by CR, no CR
// after the last row.
namespace Horario {

QString textoRejilla(const Datos& d);

} // namespace Horario
