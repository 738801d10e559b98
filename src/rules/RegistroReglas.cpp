#include "rules/RegistroReglas.h"

#include "mainwindow/RegistroVistas.h"
#include "rules/frmReglas.h"

void registrarReglas() {
    RegistroVistas::instancia().ponerFabrica(QStringLiteral("Reglas"), [] { return new frmReglas; });
}
