/*
 * Keeps one replaceable opener per kind of window, so views can open them without depending on the
 * subsystems that own them. A later registration replaces the earlier one.
 */
#include "mainwindow/AbridoresCelda.h"

namespace AbridoresCelda {

namespace {
struct Abridores {
    AbridorDia horario;
    AbridorIncidencia incidencia;
    AbridorDia comentario;
};
// A function-local static is built on first use, so registration does not depend on the
// initialisation order of other globals.
Abridores& abridores() {
    static Abridores a;
    return a;
}
} // namespace

void ponerAbridorHorario(AbridorDia a) { abridores().horario = std::move(a); }
void ponerAbridorIncidencia(AbridorIncidencia a) { abridores().incidencia = std::move(a); }
void ponerAbridorComentario(AbridorDia a) { abridores().comentario = std::move(a); }

bool AbrirHorario(int idEmpleado, int dia) {
    if (!abridores().horario) return false;
    abridores().horario(idEmpleado, dia);
    return true;
}

bool AbrirIncidencia(int idIncidencia, int idEmpleado, int dia) {
    if (!abridores().incidencia) return false;
    abridores().incidencia(idIncidencia, idEmpleado, dia);
    return true;
}

bool AbrirComentario(int idEmpleado, int dia) {
    if (!abridores().comentario) return false;
    abridores().comentario(idEmpleado, dia);
    return true;
}

} // namespace AbridoresCelda
