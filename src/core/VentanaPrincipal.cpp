#include "core/VentanaPrincipal.h"

namespace {
IVentanaPrincipal* registrada = nullptr;
}

IVentanaPrincipal* VentanaPrincipal() { return registrada; }
void ponerVentanaPrincipal(IVentanaPrincipal* ventana) { registrada = ventana; }
