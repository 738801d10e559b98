#pragma once

#include <functional>

// The windows a view opens on one employee-day: the shift entry, the incidence
// value entry and the comment editor. Their subsystems register the openers at
// start; an opener that is not registered does nothing.
namespace AbridoresCelda {
using AbridorDia = std::function<void(int idEmpleado, int dia)>;
using AbridorIncidencia = std::function<void(int idIncidencia, int idEmpleado, int dia)>;

void ponerAbridorHorario(AbridorDia a);
void ponerAbridorIncidencia(AbridorIncidencia a);
void ponerAbridorComentario(AbridorDia a);

// Each opens its window and returns when it closes; false when no window is
// registered.
bool AbrirHorario(int idEmpleado, int dia);
bool AbrirIncidencia(int idIncidencia, int idEmpleado, int dia);
bool AbrirComentario(int idEmpleado, int dia);
} // namespace AbridoresCelda
