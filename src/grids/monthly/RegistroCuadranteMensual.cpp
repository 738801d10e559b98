#include "grids/monthly/RegistroCuadranteMensual.h"

#include "grids/monthly/ExportacionesHorarios.h"
#include "grids/monthly/Horarios.h"
#include "grids/monthly/OperacionesRegistradas.h"
#include "mainwindow/RegistroVistas.h"

void registrarCuadranteMensual() {
    RegistroVistas::instancia().ponerFabrica(QStringLiteral("Horarios"),
                                             []() -> IVista* { return new Horarios; });
    registrarOperacionesHorarios();
    registrarExportacionesHorarios();
}
