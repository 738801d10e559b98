#include "annualstats/RegistroEstadisticasAnuales.h"

#include "annualstats/frmResAnual.h"
#include "annualstats/frmResAnualDptos.h"
#include "mainwindow/RegistroVistas.h"

void registrarEstadisticasAnuales() {
    RegistroVistas& v = RegistroVistas::instancia();
    v.ponerFabrica(QString::fromLatin1(frmResAnual::Clase), []() -> IVista* { return new frmResAnual; });
    v.ponerFabrica(QString::fromLatin1(frmResAnualDptos::Clase),
                   []() -> IVista* { return new frmResAnualDptos; });
}
