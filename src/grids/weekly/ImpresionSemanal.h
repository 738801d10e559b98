#pragma once

#include "grids/weekly/RellenoSemanal.h"

#include <array>

class DestinoImpresion;

// The weekly grid on paper: a ruled table with one block per employee, the
// page header (company, page, the week) and the two header rows on every
// page, blocks never split by a page break. Landscape prints every column;
// portrait leaves out the hours of single ranges and puts each day's total
// under its "to" column.
namespace Semanal {

struct OpcionesImpresion {
    bool vertical = false;  // portrait
    bool compacto = false;  // landscape: the totals on the line of the block's last range
    bool lineas = false;    // the secondary vertical rules
    QString empresa;        // the company name of the page header
    // The grid's own measures in twips: the width of each column (the name
    // column as wide as the grid makes it for the printed names) and the
    // height of a row of a block.
    std::array<double, kColumnas> anchos{};
    double altoFila = 225;
};

// Draws the whole printout and finishes it (note, footer, end of document).
void imprimir(DestinoImpresion& d, const Datos& datos, const OpcionesImpresion& o);

} // namespace Semanal
