#include "core/VentanaPrincipal.h"

namespace {
IVentanaPrincipal* principalRegistrada = nullptr;
}

IVentanaPrincipal* VentanaPrincipal() { return principalRegistrada; }
void ponerVentanaPrincipal(IVentanaPrincipal* ventana) { principalRegistrada = ventana; }
