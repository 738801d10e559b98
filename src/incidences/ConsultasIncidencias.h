#pragma once

#include "incidences/clsTotIncis.h"

#include <vector>

class Database;

// The set queries the incidence windows read the company file with. Days are
// day numbers; every outside value is a bound parameter.
namespace ConsultasIncidencias {

// The employees on the staff on some day of the period (no leave date before
// it, no joining date after it), ordered by first name or by nickname in the
// program's text order.
std::vector<int> EmpleadosActivos(Database& db, int desde, int hasta, bool porNombre);
// Every value of the type on a day of the period, both ends included, with
// its employee and day.
FilasIncidencia ValoresTipo(Database& db, int idIncidencia, int desde, int hasta);
// The value of a type stored for an employee and day, if any.
std::optional<double> ValorGuardado(Database& db, int idIncidencia, int idEmpleado, int dia);
// How many values of a type are stored.
int CuentaValores(Database& db, int idIncidencia);

} // namespace ConsultasIncidencias
