/*
 * Connects the shift type windows to the rest of the program by storing callbacks under names or
 * in hooks, so that the callers need not include these classes. Nothing is opened during
 * registration: each lambda runs when its view, dialog or event is asked for. Views already open
 * are looked up in the view registry by the same names used here for their factories.
 */
#include "shifttypes/RegistroTiposTurno.h"

#include "database/Abreviaturas.h"
#include "mainwindow/AbridoresCelda.h"
#include "mainwindow/RegistroDialogos.h"
#include "mainwindow/RegistroVistas.h"
#include "platform/Mensajes.h"
#include "shifttypes/AbrirIntroducir.h"
#include "shifttypes/ColoresTipos.h"
#include "shifttypes/DlgTipo.h"
#include "shifttypes/GuardarIntroducir.h"
#include "shifttypes/TiposDia.h"
#include "shifttypes/frmTiposFiltrados.h"
#include "mainwindow/VentanasColocacion.h"
#include "shifttypes/frmComentarios.h"
#include "shifttypes/frmDatosTurno.h"
#include "shifttypes/frmModificarTiposDia.h"

namespace {
void mostrarDlgTipo(int modo) {
    // The constructor takes no mode, so it travels in a global that is set before the dialog is
    // built.
    glbModoDlgTipo = modo;
    DlgTipo dlg;
    dlg.exec();
}
} // namespace

void registrarTiposTurno() {
    RegistroVistas::instancia().ponerFabrica(QStringLiteral("TiposDia"), [] { return new TiposDia; });
    RegistroDialogos::ponerAbridor(QStringLiteral("frmDatosTurno"), [] { frmDatosTurno::Mostrar(); });
    RegistroDialogos::ponerAbridor(QStringLiteral("DlgTipo(0)"), [] { mostrarDlgTipo(0); });
    RegistroDialogos::ponerAbridor(QStringLiteral("DlgTipo(1)"), [] { mostrarDlgTipo(1); });
    RegistroDialogos::ponerAbridor(QStringLiteral("ColoresTipos"), [] {
        ColoresTipos dlg;
        dlg.exec();
    });
    RegistroVistas::instancia().ponerFabrica(QStringLiteral("frmTiposFiltrados"), [] { return new frmTiposFiltrados; });
    // The chooser's filter: an open window shows the new type.
    DlgTipo::ponerAccionFiltrar([] {
        // The cast relies on the factory registered above under this same name, which creates a
        // frmTiposFiltrados; both must change together. An open window is refilled here, and
        // AbrirVista then runs in either case.
        if (IVista* v = RegistroVistas::instancia().buscar(QStringLiteral("frmTiposFiltrados")))
            static_cast<frmTiposFiltrados*>(v)->RellenaTreeView();
        Ventanas::AbrirVista(QStringLiteral("frmTiposFiltrados"));
    });
    // Runs with the employee and day of a saved shift. Views that are not open are skipped, as
    // buscar gives null for them.
    GuardarIntroducir::ponerAlGuardar([](int idEmpleado, int dia) {
        if (IVista* v = RegistroVistas::instancia().buscar(QStringLiteral("frmTiposFiltrados")))
            static_cast<frmTiposFiltrados*>(v)->TurnoGuardado(idEmpleado, dia);
        // A save may have made a new type.
        if (IVista* v = RegistroVistas::instancia().buscar(QStringLiteral("TiposDia"))) v->refrescarTodo();
    });
    // The shift entry window and the comment editor of one employee-day, for
    // the views that open them.
    AbridoresCelda::ponerAbridorHorario([](int idEmpleado, int dia) {
        AbrirIntroducir::AbrirIntroducirHorario(idEmpleado, dia);
    });
    AbridoresCelda::ponerAbridorComentario([](int idEmpleado, int dia) {
        frmComentarios dlg(idEmpleado, dia, {}, ventanaPropietaria());
        dlg.exec();
    });
    Abreviaturas::ponerDialogoModificarTipos([] { frmModificarTiposDia::Mostrar(); });
}
