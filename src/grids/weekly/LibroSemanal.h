#pragma once

#include "grids/weekly/RellenoSemanal.h"

#include <memory>

class LibroExcel;

// The weekly grid as a workbook of one sheet, "CuadranteSemanal": the dates
// (row 1) and weekday names (row 2) over three columns per day (from, to,
// hours: B-D for Monday ... T-V for Sunday), the weekly total in W; then each
// employee's block as the grid shows it, the name once on a dark band down to
// its total row, the day totals on grey, an empty row after each block.
// Times are times ("[h]:mm", totals past 24 hours included).
namespace Semanal {

std::unique_ptr<LibroExcel> libroSemanal(const Datos& datos);
// Builds the workbook under the wait window, asks for the file and writes it;
// failures are shown. True when written.
bool ExportarExcelSemanal(const Datos& datos);

} // namespace Semanal
