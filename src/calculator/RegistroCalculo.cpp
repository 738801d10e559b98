#include "calculator/RegistroCalculo.h"

#include "calculator/Abacorvinex.h"
#include "calculator/CambioHerramienta.h"
#include "calculator/Convertidor.h"

namespace abx {

void RegistrarHerramientasCalculo() {
    CambioHerramienta::registrar(Herramienta::Calculadora, []() -> QWidget* { return new Abacorvinex; });
    CambioHerramienta::registrar(Herramienta::Convertidor, []() -> QWidget* {
        auto* w = new Convertidor;
        if (w->cargado()) return w;
        delete w;
        return nullptr;
    });
}

} // namespace abx
