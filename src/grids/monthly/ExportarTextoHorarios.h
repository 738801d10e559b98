#pragma once

#include "grids/monthly/CuadroExportado.h"

#include <QString>

// The monthly grid written to a text file as it is shown: a heading line
// ("Nombre Corto", the sort column, the 31 dates as dd/mm/yy), then one line
// per employee. Two layouts: fields separated by TAB, or columns padded with
// blanks (names at least 13 wide, each day column at least 9 and always one
// blank wider than its longest text).
namespace Horario {

// The whole text, every line ended by CR LF. Employee lines lose the blanks at
// both ends; the heading line keeps them.
QString textoHorarios(const CuadroExportado& cuadro, bool alineado);

// Asks for the file ("Exportar Horarios", *.txt) and writes the text in the
// layout of the option ExportReadable. A cancel warns that nothing was
// exported; a failed write says why and leaves an older file whole. True
// when the file was written.
bool ExpHorariosCSV(const CuadroExportado& cuadro);

} // namespace Horario
