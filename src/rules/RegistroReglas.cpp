#include "rules/RegistroReglas.h"

#include "mainwindow/RegistroDialogos.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/VentanasColocacion.h"
#include "rules/frmReglas.h"

void registrarReglas() {
    RegistroVistas::instancia().ponerFabrica(QStringLiteral("Reglas"), [] { return new frmReglas; });
    RegistroDialogos::ponerAbridor(QStringLiteral("Varios.RevisaYa"), [] {
        const auto periodo = glbRevisionPeriodo();
        if (!periodo) return;
        auto* ventana = dynamic_cast<frmReglas*>(Ventanas::AbrirVista(QStringLiteral("Reglas")));
        if (!ventana) return;
        ventana->ponerPeriodo(periodo->first, periodo->second);
        ventana->revisar();
    });
}
