/*
 * Registers, by name, a factory for the results view and an opener for each of the two dialogs.
 * Nothing is built here: each lambda creates its window when it is called.
 */
#include "comments/RegistroComentarios.h"

#include "comments/ColoresDptos.h"
#include "comments/frmBuscarTexto.h"
#include "comments/frmResComentarios.h"
#include "core/UtilidadesVentanas.h"
#include "mainwindow/RegistroDialogos.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/VentanasColocacion.h"
#include "platform/Mensajes.h"

void registrarComentarios() {
    RegistroVistas::instancia().ponerFabrica(QStringLiteral("frmResComentarios"),
                                             [] { return new frmResComentarios; });
    RegistroDialogos::ponerAbridor(QStringLiteral("frmBuscarTexto"), [] {
        frmBuscarTexto dlg(ventanaPropietaria());
        dlg.exec();
    });
    // exec() blocks until the dialog closes, so RestStatusBar() runs after it whether the colours
    // were accepted or not.
    RegistroDialogos::ponerAbridor(QStringLiteral("ColoresDptos"), [] {
        ColoresDptos dlg(ventanaPropietaria());
        dlg.exec();
        Utilidades::RestStatusBar();
    });
}
