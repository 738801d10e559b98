#include "employees/AbrirFicha.h"

namespace {
std::function<void(int)>& abridor() {
    static std::function<void(int)> f;
    return f;
}
} // namespace

void ponerAbridorFicha(std::function<void(int idEmpleado)> f) {
    abridor() = std::move(f);
}

void abrirFicha(int idEmpleado) {
    if (abridor()) abridor()(idEmpleado);
}
