/*
 * Registers a function that runs the options dialog modally and another that creates the
 * properties window, so neither is built until asked for.
 */
#include "options/RegistroOpciones.h"

#include "mainwindow/RegistroDialogos.h"
#include "mainwindow/RegistroVistas.h"
#include "options/frmOpciones.h"
#include "options/frmProps.h"
#include "platform/Mensajes.h"

void registrarOpciones() {
    RegistroDialogos::ponerAbridor(QStringLiteral("frmOpciones"), [] {
        frmOpciones dlg(ventanaPropietaria());
        dlg.exec();
    });
    RegistroVistas::instancia().ponerFabrica(QStringLiteral("frmProps"), [] { return new frmProps; });
}
