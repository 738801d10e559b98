/*
 * Registers with RegistroVistas a factory that builds a new FrmAnual on each call.
 */
#include "grids/annual/RegistroAnual.h"

#include "grids/annual/FrmAnual.h"
#include "mainwindow/RegistroVistas.h"

void registrarCuadranteAnual() {
    RegistroVistas::instancia().ponerFabrica(QStringLiteral("FrmAnual"),
                                             []() -> IVista* { return new FrmAnual; });
}
