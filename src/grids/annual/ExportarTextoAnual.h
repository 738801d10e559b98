#pragma once

#include "grids/annual/RellenoAnual.h"

#include <QString>

// The annual grid written to a text file as it is shown: thirteen lines, the
// day numbers and then the twelve months. Two layouts: fields separated by
// TAB, or the month names padded to one blank more than the longest and each
// day padded to four characters (a longer incidence value keeps one blank
// after it, so that columns never run together).
namespace Anual {

// The whole text, every line ended by CR LF.
QString textoAnual(const Datos& d, bool alineado);

// Asks for the file ("Exportar turnos anuales", *.txt) and writes the text in
// the layout of the option ExportReadable. A cancel warns that nothing was
// exported; a failed write says why. True when the file was written.
bool ExpAnualCSV(const Datos& d);

} // namespace Anual
