#include "options/RegistroOpciones.h"

#include "mainwindow/RegistroDialogos.h"
#include "options/frmOpciones.h"
#include "platform/Mensajes.h"

void registrarOpciones() {
    RegistroDialogos::ponerAbridor(QStringLiteral("frmOpciones"), [] {
        frmOpciones dlg(ventanaPropietaria());
        dlg.exec();
    });
}
