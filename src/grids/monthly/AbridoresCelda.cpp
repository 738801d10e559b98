/*
 * Holds one opener per cell window and calls it on request. The poner functions store a callable
 * in the shared Abridores, replacing any earlier one, and the Abrir functions pass their arguments
 * on to it.
 */
#include "grids/monthly/AbridoresCelda.h"

namespace AbrirIntroducir {

namespace {
struct Abridores {
    AbridorDia horario;
    AbridorIncidencia incidencia;
    AbridorDia comentario;
};
// Built on first use, so an opener can be registered even from another file's static initialiser.
Abridores& abridores() {
    static Abridores a;
    return a;
}
} // namespace

void ponerAbridorHorario(AbridorDia a) { abridores().horario = std::move(a); }
void ponerAbridorIncidencia(AbridorIncidencia a) { abridores().incidencia = std::move(a); }
void ponerAbridorComentario(AbridorDia a) { abridores().comentario = std::move(a); }

bool AbrirIntroducirHorario(int idEmpleado, int dia) {
    // Calling an empty std::function would throw std::bad_function_call.
    if (!abridores().horario) return false;
    abridores().horario(idEmpleado, dia);
    return true;
}

bool AbrirIntroducirIncidencia(int idEmpleado, int dia, int idIncidencia) {
    if (!abridores().incidencia) return false;
    abridores().incidencia(idEmpleado, dia, idIncidencia);
    return true;
}

bool AbrirComentario(int idEmpleado, int dia) {
    if (!abridores().comentario) return false;
    abridores().comentario(idEmpleado, dia);
    return true;
}

} // namespace AbrirIntroducir
