/*
 * Registers, under their class names, the factories of three chart views and the opener of the
 * shift-type wizard, so that the main window can ask for them by name. No chart is built at this
 * point.
 */
#include "charts/RegistroGraficos.h"

#include "charts/GrafTipos2.h"
#include "charts/GraficoAnual.h"
#include "charts/ParaGrafTipoD.h"
#include "charts/frmGrafEstad.h"
#include "mainwindow/RegistroDialogos.h"
#include "mainwindow/RegistroVistas.h"

void registrarGraficos() {
    RegistroVistas& v = RegistroVistas::instancia();
    v.ponerFabrica(QString::fromLatin1(frmGrafEstad::Clase), []() -> IVista* { return new frmGrafEstad; });
    v.ponerFabrica(QString::fromLatin1(GraficoAnual::Clase), []() -> IVista* { return new GraficoAnual; });
    v.ponerFabrica(QString::fromLatin1(GrafTipos2::Clase), [] { return GrafTipos2::crearPendiente(); });
    RegistroDialogos::ponerAbridor(QStringLiteral("ParaGrafTipoD"), [] { ParaGrafTipoD::Abrir(); });
}
