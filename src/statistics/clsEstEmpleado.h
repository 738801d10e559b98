#pragma once

#include "statistics/clsTotales.h"

#include <QString>
#include <optional>

class Database;

// The totals of hours and days of one employee over a period, of all the
// work or of the work done in one department (absences are never filtered).
// The first read of Stats counts; later reads give the kept result.
class clsEstEmpleado {
public:
    int empleado = 0;
    int FechaInicial = 0;
    int FechaFinal = 0;
    // "Todos los departamentos", empty or blanks: no filter. Otherwise the
    // department compared without regard to case.
    QString Dpto;

    // Errors of the read or the count reach the caller, and the next read
    // tries again.
    const clsEstadistica& Stats(Database& db);

private:
    std::optional<clsEstadistica> stats_;
};
