#pragma once

#include <optional>

class frmIncidenciaValor;

// Opening the entry of an incidence value for an employee and day.
namespace AbrirIncidencia {
// Checks that the employee exists and is on the staff that day (telling the
// user otherwise), reads the stored value and shows the entry window
// modally. Errors are logged and raised again.
void AbrirIntroducirIncidencia(int idIncidencia, int idEmpleado, int dia);
// The same checks and filling, without showing: the window ready to show, or
// false when a check refused it (the user has been told).
bool PrepararIncidencia(frmIncidenciaValor& w, int idIncidencia, int idEmpleado, int dia);
} // namespace AbrirIncidencia
