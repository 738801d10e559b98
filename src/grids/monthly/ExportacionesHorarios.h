#pragma once

#include "grids/monthly/CuadroExportado.h"

class Horarios;

// The exports of the monthly grid window, registered as its operations
// "ExpExcelHorarios" (workbook) and "ExpHorariosCSV" (text file).
void registrarExportacionesHorarios();

namespace Horario {
// The grid of the window as the exports take it.
CuadroExportado cuadroDe(const Horarios& ventana);
} // namespace Horario
