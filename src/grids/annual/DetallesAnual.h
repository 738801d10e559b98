#pragma once

#include "grids/annual/RellenoAnual.h"
#include "grids/monthly/DetallesCelda.h"

// What the panel under the annual grid shows for a cell, from the year's
// fill: the date with the month's full name ("sábado, 03-octubre-2026"), the
// shift type with up to four ranges, or the incidence type and the value.
namespace Anual {
Horario::Detalles detalles(const Datos& d, int mes, int dia);
// The year's cells as a one-employee monthly fill (for the shared legend
// and details, which read only the cells' types and the catalogue).
Horario::Datos comoMensual(const Datos& d);
}
