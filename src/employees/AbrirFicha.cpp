#include "employees/AbrirFicha.h"

namespace {
std::function<void(int)>& abridor() {
    static std::function<void(int)> a;
    return a;
}
} // namespace

void ponerAbridorFicha(std::function<void(int idEmpleado)> a) {
    abridor() = std::move(a);
}

void abrirFicha(int idEmpleado) {
    if (abridor()) abridor()(idEmpleado);
}
