#pragma once

#include <functional>

// The windows the monthly grid opens on one employee-day: the shift entry,
// the incidence value entry and the comment editor. Their subsystems register
// the openers at start; an opener that is not registered does nothing.
namespace AbrirIntroducir {
using AbridorDia = std::function<void(int idEmpleado, int dia)>;
using AbridorIncidencia = std::function<void(int idEmpleado, int dia, int idIncidencia)>;

void ponerAbridorHorario(AbridorDia a);
void ponerAbridorIncidencia(AbridorIncidencia a);
void ponerAbridorComentario(AbridorDia a);

// Each returns false when no window is registered.
bool AbrirIntroducirHorario(int idEmpleado, int dia);
bool AbrirIntroducirIncidencia(int idEmpleado, int dia, int idIncidencia);
bool AbrirComentario(int idEmpleado, int dia);
} // namespace AbrirIntroducir
