/*
 * Ties text keys to the code that creates the rules views and starts RevisaYa.
 */
#include "rules/RegistroReglas.h"

#include "mainwindow/RegistroDialogos.h"
#include "mainwindow/RegistroVistas.h"
#include "rules/Revisiones.h"
#include "rules/frmReglas.h"
#include "rules/frmResRevisar.h"

void registrarReglas() {
    RegistroVistas::instancia().ponerFabrica(QStringLiteral("Reglas"), [] { return new frmReglas; });
    // Revisiones::Revisar opens its results window by this same name, so the two must change
    // together.
    RegistroVistas::instancia().ponerFabrica(QStringLiteral("frmResRevisar"), [] { return new frmResRevisar; });
    RegistroDialogos::ponerAbridor(QStringLiteral("Varios.RevisaYa"), [] { Revisiones::RevisaYa(); });
}
