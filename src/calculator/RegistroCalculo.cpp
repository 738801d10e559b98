#include "calculator/RegistroCalculo.h"

#include "calculator/CambioHerramienta.h"

#include <QLabel>

namespace abx {

void RegistrarHerramientasCalculo() {
    CambioHerramienta::registrar(Herramienta::Calculadora, [] {
        auto* w = new QLabel(QStringLiteral("Abacorvinex"));
        w->setWindowTitle(QStringLiteral("Abacorvinex"));
        return w;
    });
}

} // namespace abx
