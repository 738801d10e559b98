#pragma once

#include "outside/TipoTurnoGen.h"

#include <vector>

class Database;

// The daily staffing check. The posts (glbPuestosDiarios, company option 6)
// say for some shift types how many employees must work them on chosen
// weekdays; each entry is a generator shift type: Id the shift type, Num the
// employees needed, DiasProhib the weekdays on which the entry does not apply.
namespace BaseDatos {

// One element per day from primerDia to ultimoDia (day numbers, both ends
// included): True when some daily minimum is not met that day. The minimum
// of a shift type on a day is the sum of the entries for that type that
// apply on that weekday; every shift of the type counts. One grouped query
// for the whole period. Empty when the period is given backwards; all False
// without entries (the company is then not read). Failures are logged and
// the days not yet examined stay False.
std::vector<bool> PuestosIncompletos(int primerDia, int ultimoDia);
std::vector<bool> PuestosIncompletos(int primerDia, int ultimoDia,
                                     const std::vector<TipoTurnoGen>& puestos);
// The same, read through `db` (a connection of a step that runs beside the window).
std::vector<bool> PuestosIncompletos(Database& db, int primerDia, int ultimoDia,
                                     const std::vector<TipoTurnoGen>& puestos);

} // namespace BaseDatos
