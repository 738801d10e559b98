/*
 * Places the shared progress bar on the first call and removes it on destruction only if it was
 * placed.
 */
#include "core/BarraProgresoPrincipal.h"

#include "core/UtilidadesVentanas.h"
#include "core/VentanaPrincipal.h"

BarraProgresoPrincipal::~BarraProgresoPrincipal() {
    if (puesta_) Utilidades::QuitaProgressBar();
}

void BarraProgresoPrincipal::poner(int porcentaje) {
    if (!puesta_) {
        // Set first, so the destructor removes the bar even if placing it throws.
        puesta_ = true;
        Utilidades::ColocaProgressBar();
        if (IVentanaPrincipal* p = VentanaPrincipal()) barra_.setMiProgressBar(p->ProgressBar1());
    }
    barra_.setPorcentaje(porcentaje);
}
