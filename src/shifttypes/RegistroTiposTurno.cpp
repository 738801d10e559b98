#include "shifttypes/RegistroTiposTurno.h"

#include "mainwindow/RegistroDialogos.h"
#include "shifttypes/DlgTipo.h"
#include "shifttypes/frmDatosTurno.h"

namespace {
void mostrarDlgTipo(int modo) {
    glbModoDlgTipo = modo;
    DlgTipo dlg;
    dlg.exec();
}
} // namespace

void registrarTiposTurno() {
    RegistroDialogos::ponerAbridor(QStringLiteral("frmDatosTurno"), [] { frmDatosTurno::Mostrar(); });
    RegistroDialogos::ponerAbridor(QStringLiteral("DlgTipo(0)"), [] { mostrarDlgTipo(0); });
    RegistroDialogos::ponerAbridor(QStringLiteral("DlgTipo(1)"), [] { mostrarDlgTipo(1); });
}
