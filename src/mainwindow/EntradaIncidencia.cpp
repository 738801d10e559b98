#include "mainwindow/EntradaIncidencia.h"

namespace {
EntradaIncidencia::Abridor& abridor() {
    static EntradaIncidencia::Abridor a;
    return a;
}
} // namespace

namespace EntradaIncidencia {

void ponerAbridor(Abridor a) {
    abridor() = std::move(a);
}

bool abrir(int idIncidencia, int idEmpleado, int dia) {
    if (!abridor()) return false;
    abridor()(idIncidencia, idEmpleado, dia);
    return true;
}

} // namespace EntradaIncidencia
