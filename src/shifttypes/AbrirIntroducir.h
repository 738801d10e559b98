#pragma once

#include <functional>

class ModeloIntroducir;

// Opening the editors of one employee's day: the shift entry window and the
// incidence value window. Both first check that the employee exists and is
// active on the day; otherwise they tell the user and open nothing.
namespace AbrirIntroducir {

// Fills the model with the stored shift of the employee and day (its ranges
// with their departments, or its absence) and clears its modified mark.
// False when the day has no shift.
bool CargarTurno(int idEmpleado, int dia, ModeloIntroducir& modelo);

// The checks of both openers; false (and the user told) when the window may
// not open.
bool ComprobarEmpleado(int idEmpleado, int dia, bool incidencia);

// Shows the shift entry window modally; returns when it has closed.
void AbrirIntroducirHorario(int idEmpleado, int dia);

// Shows the incidence value window modally (the one registered with
// AbridoresCelda). False when none is registered or the checks refused.
bool AbrirIntroducirIncidencia(int idIncidencia, int idEmpleado, int dia);

} // namespace AbrirIntroducir
