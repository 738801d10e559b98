#pragma once

#include <functional>

class ModeloIntroducir;

// Opening the shift entry window of one employee's day, after checking that
// the employee exists and is active on the day (otherwise the user is told
// and nothing opens).
namespace AbrirIntroducir {

// Fills the model with the stored shift of the employee and day (its ranges
// with their departments, or its absence) and clears its modified mark.
// False when the day has no shift.
bool CargarTurno(int idEmpleado, int dia, ModeloIntroducir& modelo);

// Shows the shift entry window modally; returns when it has closed.
void AbrirIntroducirHorario(int idEmpleado, int dia);

} // namespace AbrirIntroducir
