#pragma once

#include "core/clsProgressBar.h"

// The main window's progress bar for one long step: shown at the first
// percentage and taken away when this object goes.
class BarraProgresoPrincipal {
public:
    BarraProgresoPrincipal() = default;
    BarraProgresoPrincipal(const BarraProgresoPrincipal&) = delete;
    BarraProgresoPrincipal& operator=(const BarraProgresoPrincipal&) = delete;
    ~BarraProgresoPrincipal();

    void poner(int porcentaje);

private:
    bool puesta_ = false;
    clsProgressBar barra_;
};
