#include "grids/monthly/RegistroCuadranteMensual.h"

#include "grids/monthly/Horarios.h"
#include "mainwindow/RegistroVistas.h"

void registrarCuadranteMensual() {
    RegistroVistas::instancia().ponerFabrica(QStringLiteral("Horarios"),
                                             []() -> IVista* { return new Horarios; });
}
