#pragma once

#include "charts/GraficoKv.h"
#include "statistics/FuentesEstadistica.h"

#include <QColor>
#include <array>
#include <optional>

class Database;

// The annual chart of one employee: for each month of a year the days
// worked, the worked days on holidays, the days of each of the four absence
// types and the gaps (days without any shift), as a chart table of 12 rows
// (month labels) and 7 series.
namespace SerieAnual {

constexpr int NumSeries = 7;
// Fill colour of each series; every series has a black edge.
const std::array<QColor, NumSeries>& colores();

// The table from the employee's rows of the year (read from the company or
// held in memory); the absence series are named by nombresAusencias (types 1
// to 4 in order).
TablaGrafico tabla(FuentesEstadistica::Filas filas, int idEmpleado, int anyo,
                   const std::array<QString, 4>& nombresAusencias,
                   const std::optional<ReglasCuenta>& reglas = {});
// The same read from the open company in one load of the year.
TablaGrafico deEmpresa(Database& db, int idEmpleado, int anyo);

} // namespace SerieAnual
