#pragma once

#include "grids/annual/RellenoAnual.h"

#include <QString>
#include <memory>

class LibroExcel;

// The annual grid as a workbook of two sheets. "Cuadrante": the title
// "Empleado: ... Periodo: ..." over the grid's thirteen rows (day numbers,
// then the months with their cells, abbreviations as text and incidence
// values as numbers). "TiposTurno": the company, the employee, the year and
// the shift types used with their time ranges; grey and empty when none.
namespace Anual {

std::unique_ptr<LibroExcel> libroAnual(const Datos& d, const QString& empresa);

// ExpExcelAnual: builds the workbook under the wait window, asks for the file ("Guardar archivo
// Excel", *.xlsx; a cancel writes nothing and says nothing) and writes it. A
// failed write says why. True when written.
bool ExpExcelAnual(const Datos& d);

} // namespace Anual
