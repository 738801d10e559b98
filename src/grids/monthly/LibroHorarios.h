#pragma once

#include "grids/monthly/CuadroExportado.h"

#include <QString>
#include <functional>
#include <memory>

class LibroExcel;

// The monthly grid as a workbook of two sheets. "Cuadrante": a heading of
// months (row 1) and days of the month (row 2, numbers) over the days in
// columns C to AG; then one row per employee: the name in A, the sort value in
// B (a date as a date; the column 1 wide while the grid hides it), the day cells with the
// grid's holiday and colour fills (abbreviations as text, incidence values as
// numbers). "TiposTurno": the company, the period and the shift types used,
// each with its time ranges as times (from, to); grey and empty when no shift
// type is shown (with incidence values, the types whose abbreviation is one).
namespace Horario {

// The workbook; avance receives percentages while the rows are written.
std::unique_ptr<LibroExcel> libroHorarios(const CuadroExportado& cuadro, const QString& empresa,
                                          const std::function<void(int)>& avance = {});

// ExpExcelHorarios: puts the grid's rows on the clipboard (textoRejilla, kept
// there afterwards), builds the workbook under the wait window, asks for the
// file ("Guardar archivo Excel", *.xlsx; a cancel writes nothing and says
// nothing), writes it and opens it. A failed write says why and leaves an
// older file whole; any other failure is shown. True when written.
bool ExpExcelHorarios(const CuadroExportado& cuadro);
// Asks where to save a grid's workbook, saves it (a failure told, with the
// file's cause) and opens it with the desktop's program; false when nothing
// was saved. Every grid's spreadsheet export ends here.
bool GuardarLibroElegido(const LibroExcel& libro);

} // namespace Horario
