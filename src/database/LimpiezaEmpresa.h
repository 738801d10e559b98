#pragma once

class Database;

namespace BaseDatos {

// Deletes the rows of a company that no longer mean anything: worked shift
// types without shifts (except those named in the daily staffing posts) or
// without ranges, department rows without department, shift or range, shifts
// whose type is gone, and employee-days with no comment, colour or incidence.
// Does nothing on a closed connection. A failing statement is logged and the
// next one runs; nothing is raised.
void LimpiarEmpresa(Database& db);

} // namespace BaseDatos
