/*
 * Gives the view registry a factory for each annual statistics window, stored under the window's
 * Clase name, so that a window is built when its factory is called.
 */
#include "annualstats/RegistroEstadisticasAnuales.h"

#include "annualstats/frmResAnual.h"
#include "annualstats/frmResAnualDptos.h"
#include "annualstats/frmResAnualEmple.h"
#include "annualstats/frmResAnualIncis.h"
#include "mainwindow/RegistroVistas.h"

void registrarEstadisticasAnuales() {
    RegistroVistas& v = RegistroVistas::instancia();
    // Each call returns a new window, built without constructor arguments.
    v.ponerFabrica(QString::fromLatin1(frmResAnual::Clase), []() -> IVista* { return new frmResAnual; });
    v.ponerFabrica(QString::fromLatin1(frmResAnualDptos::Clase),
                   []() -> IVista* { return new frmResAnualDptos; });
    v.ponerFabrica(QString::fromLatin1(frmResAnualIncis::Clase),
                   []() -> IVista* { return new frmResAnualIncis; });
    v.ponerFabrica(QString::fromLatin1(frmResAnualEmple::Clase),
                   []() -> IVista* { return new frmResAnualEmple; });
}
