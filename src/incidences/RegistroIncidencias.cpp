/*
 * Hands three callables to the main window's registries, which can then open these windows by key
 * or by hook. The windows are opened inside the callables, not by this function itself.
 */
#include "incidences/RegistroIncidencias.h"

#include "core/clsErrores.h"
#include "incidences/AbrirIncidencia.h"
#include "incidences/frmEstadInci.h"
#include "incidences/frmIncidenciasTipos.h"
#include "mainwindow/AbridoresCelda.h"
#include "mainwindow/RegistroDialogos.h"
#include "mainwindow/RegistroVistas.h"

void registrarIncidencias() {
    RegistroDialogos::ponerAbridor(QStringLiteral("frmIncidenciasTipos"),
                                   [] { frmIncidenciasTipos::Mostrar(); });
    // The stated return type makes the lambda give the interface pointer instead of frmEstadInci*.
    RegistroVistas::instancia().ponerFabrica(QString::fromLatin1(frmEstadInci::Clase),
                                             []() -> IVista* { return new frmEstadInci; });
    AbridoresCelda::ponerAbridorIncidencia([](int idIncidencia, int idEmpleado, int dia) {
        // AbrirIntroducirIncidencia raises its errors again after logging them, so it is called
        // through intentar.
        intentar([&] { AbrirIncidencia::AbrirIntroducirIncidencia(idIncidencia, idEmpleado, dia); });
    });
}
