#pragma once

#include "statistics/clsTotales.h"

#include <QString>
#include <optional>
#include <vector>

class CatalogoTipos;
class Database;
class TurnosPeriodo;

// The rows the counting engine reads, taken from the shifts of a period held
// in memory (read by the period loader, or a schedule not yet written): the
// ranges ordered by employee and day, and the absence days.
namespace FuentesEstadistica {

struct Filas {
    FilasTramos tramos;
    FilasAusencias ausencias;
};

// Every employee's shifts of the loaded period.
Filas DeTurnos(const TurnosPeriodo& turnos);
// One employee's shifts; with a department, only the ranges worked in it
// (compared without regard to case); absences are never filtered.
Filas DeEmpleado(const TurnosPeriodo& turnos, int idEmpleado,
                 const std::optional<QString>& departamento = std::nullopt);

// The ranges of the period grouped by the department worked in each: the
// group with an empty name holds the ranges without a department. Names are
// grouped without regard to case and outer blanks; a group is named as its
// first range writes it, trimmed.
struct GrupoDepartamento {
    QString nombre;
    FilasTramos tramos;
};
std::vector<GrupoDepartamento> PorDepartamento(const TurnosPeriodo& turnos);

// The same straight from the company file, for the lists of every employee:
// one read of the period's shifts (and, per department, of the departments
// worked), without the (employee, day) index the views need.
Filas LeerPeriodo(Database& db, const CatalogoTipos& catalogo, int desde, int hasta);
std::vector<GrupoDepartamento> LeerPorDepartamento(Database& db, const CatalogoTipos& catalogo,
                                                   int desde, int hasta);

} // namespace FuentesEstadistica
