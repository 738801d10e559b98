#pragma once

#include "grids/monthly/RellenoHorarios.h"

#include <QString>
#include <QStringList>
#include <vector>

// The legend of the shift types printed after the monthly grid: what it
// lists, and where its blocks go in columns and pages.
namespace Horario {

// One block of the legend: the type's line and one line per time range.
struct TipoLeyenda {
    int idTipo = 0;
    QString abrev;
    QString linea;        // "M (Mañana)", or the abbreviation alone without a name
    QStringList tramos;   // "07:00 a 15:00"; an end at midnight prints "00:00"
    int lineas() const { return int(tramos.size()) + 2; } // a blank line, the name, the ranges
};

// The types shown in the grid's day cells (all 31 columns), each once,
// ordered by abbreviation without regard to case; with incidence values in
// the cells, the types whose abbreviation is one of those texts. Read from
// the fill's own catalogue: no query, no cell text reaches SQL.
std::vector<TipoLeyenda> tiposLeyenda(const Datos& datos);

// Where each block goes. Lengths are in the print target's units.
struct MedidasLeyenda {
    int arriba = 0;         // y of the first block line on the current page
    int arribaNueva = 0;    // the same on a new legend page
    int limite = 0;         // a block must end above it
    int anchoColumna = 2000; // times the printer-to-target width ratio on a preview page
    int anchoCuadro = 0;     // the grid's width, the panel's: column k opens while k x ancho <= cuadro - 100
    bool trasCuadro = false; // the legend shares the grid's last page
};
struct Hueco {
    int pagina = 0;  // 0 the page the legend starts on
    int columna = 0;
    int y = 0;
};
struct PlanLeyenda {
    std::vector<Hueco> huecos;  // one per block placed, in order
    std::vector<int> omitidos;  // blocks taller than a whole page (told to the user)
    bool reiniciar = false;     // under the grid, a block fits no fresh column: start again on a new page
};
PlanLeyenda planificarLeyenda(const std::vector<int>& alturas, const MedidasLeyenda& m);

} // namespace Horario
