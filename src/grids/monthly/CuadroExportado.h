#pragma once

#include "grids/monthly/RellenoHorarios.h"

#include <QString>

// What the exports of the monthly grid take from the grid as it is shown:
// its fill, the heading of the sort column and whether that column is shown.
namespace Horario {

struct CuadroExportado {
    const Datos& datos;
    QString cabeceraOrden; // the sort field's name as the grid heads its column
    bool conOrden = false; // the sort column is shown (never when sorted by nickname)

    // The sort column's heading and an employee's value in it: empty when the
    // column is not shown.
    QString cabecera() const { return conOrden ? cabeceraOrden : QString(); }
    QString valorOrden(int fila) const {
        return conOrden ? datos.filas[std::size_t(fila)].valorOrden : QString();
    }
};

} // namespace Horario
