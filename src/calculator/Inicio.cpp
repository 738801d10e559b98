#include "calculator/Inicio.h"

#include "calculator/CambioHerramienta.h"

namespace abx::Inicio {

bool Main() {
    return CambioHerramienta::cambiar(nullptr, Herramienta::Calculadora, Herramienta::Calculadora) != nullptr;
}

} // namespace abx::Inicio
