#include "mergesplit/RegistroFusion.h"

#include "mainwindow/RegistroDialogos.h"
#include "mergesplit/Fusion.h"

void registrarFusion() {
    RegistroDialogos::ponerAbridor(QStringLiteral("Fusion.FusionaEmpresas"), [] { Fusion::FusionaEmpresas(); });
}
