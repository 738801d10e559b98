/*
 * Pairs text keys with lambdas, so that callers can reach these operations without including their
 * headers.
 */
#include "mergesplit/RegistroFusion.h"

#include "mainwindow/RegistroDialogos.h"
#include "mergesplit/Division.h"
#include "mergesplit/Fusion.h"

void registrarFusion() {
    RegistroDialogos::ponerAbridor(QStringLiteral("Fusion.FusionaEmpresas"), [] { Fusion::FusionaEmpresas(); });
    // The argument is also part of the key's text, so both must change together.
    RegistroDialogos::ponerAbridor(QStringLiteral("Division.DivideEmpresa(0)"), [] { Division::DivideEmpresa(0); });
    RegistroDialogos::ponerAbridor(QStringLiteral("Division.DivideEmpresa(-1)"), [] { Division::DivideEmpresa(-1); });
}
