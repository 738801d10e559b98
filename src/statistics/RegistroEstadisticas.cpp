/*
 * Gives the main window's registries the means to open the statistics windows: an opener for the
 * chooser, and for each of the three views a factory stored under the view's own Clase.
 */
#include "statistics/RegistroEstadisticas.h"

#include "mainwindow/RegistroDialogos.h"
#include "mainwindow/RegistroVistas.h"
#include "statistics/frmEstadEmple.h"
#include "statistics/frmEstadisticas.h"
#include "statistics/frmEstadisticasDpto.h"
#include "statistics/frmPanelStats.h"

void registrarEstadisticas() {
    RegistroDialogos::ponerAbridor(QStringLiteral("frmPanelStats"), [] { frmPanelStats::Mostrar(); });
    RegistroVistas& v = RegistroVistas::instancia();
    // Each call of a factory makes a new view; no instance is kept here.
    v.ponerFabrica(QString::fromLatin1(frmEstadisticas::Clase),
                   []() -> IVista* { return new frmEstadisticas; });
    v.ponerFabrica(QString::fromLatin1(frmEstadisticasDpto::Clase),
                   []() -> IVista* { return new frmEstadisticasDpto; });
    v.ponerFabrica(QString::fromLatin1(frmEstadEmple::Clase),
                   []() -> IVista* { return new frmEstadEmple; });
}
