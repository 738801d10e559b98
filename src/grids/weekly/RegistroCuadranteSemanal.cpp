#include "grids/weekly/RegistroCuadranteSemanal.h"

#include "grids/weekly/SemanalExcel.h"
#include "mainwindow/RegistroVistas.h"

void registrarCuadranteSemanal() {
    RegistroVistas::instancia().ponerFabrica(QStringLiteral("SemanalExcel"),
                                             []() -> IVista* { return new SemanalExcel; });
}
