#pragma once

#include "grids/annual/RellenoAnual.h"

#include <QString>
#include <vector>

class Database;
class DestinoImpresion;

// The printout of the annual grid: per employee a document, its pages
// numbered from 1, with the company, the year and the employee over a ruled
// table of twelve month rows by 31 day columns (holidays, the colour mode's
// colours and the dates that do not exist filled), then optionally the legend
// of the shift types of that year (under the table or on pages of its own).
// Every employee's year is filled as its pages are drawn, one at a time, so
// memory stays the same whatever the number of employees.
namespace Anual {

struct TrabajoImpresion {
    std::vector<int> empleados; // one year each, in this order
    int anyo = 0;
    int modo = 0;
    int colorModo = 0;
    int leyenda = 0;          // 0 none, 1 under the table, 2 on pages of its own
    int margenY = 567;
    bool nombreCompleto = false;
    QString nombreEmpresa;
    QString nombreIncidencia; // the incidence type shown (incidence mode)
};

// Draws the whole job under the page protocol and finishes it. A failure (a
// fill that could not read everything, a page the target refused) is raised
// after the job was dropped.
void ImprimirAnual(DestinoImpresion& d, Database& db, const TrabajoImpresion& t);

} // namespace Anual
