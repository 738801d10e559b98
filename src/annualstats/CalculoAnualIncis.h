#pragma once

#include "annualstats/CalculoAnual.h"
#include "incidences/EstadInci.h"
#include "incidences/clsTotIncis.h"

#include <array>
#include <functional>

class Database;

// The values of one incidence type over a calendar year, per employee: one
// table per month and one for the year, in the tab order of the annual
// windows (0 to 11 the months, 12 the year). The year's values are read
// once and totalled month by month in memory; the year's record of an
// employee sums the months' (days, totals) and keeps the largest monthly
// maximum. "Prom dia" divides the total by the days of the month or of the
// year.
namespace CalculoAnualIncis {

using Tablas = std::array<std::vector<FilaEstadInci>, CalculoAnual::Tablas>;

struct Resultado {
    enum Estado { Lleno, SinEmpleados, Fallo };
    Estado estado = Lleno;
    Tablas tablas;
    int numeroError = 0;
    QString descripcionError;
};

// Every employee of `empleados`, in that order, in every table.
Tablas TablasDeValores(const FilasIncidencia& valores, const std::vector<int>& empleados, int anyo,
                       const std::function<QString(int)>& nombreDe,
                       const std::function<void(int)>& progreso = {});

// The same on the company file: the staff of the year (ordered by first
// name with porNombre, else by nickname) with the values of the type. A
// failure gives Fallo and no rows.
Resultado Calcular(Database& db, int idIncidencia, int anyo, bool porNombre,
                   const std::function<QString(int)>& nombreDe,
                   const std::function<void(int)>& progreso = {});

} // namespace CalculoAnualIncis
